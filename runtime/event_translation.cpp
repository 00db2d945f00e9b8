/*
 * Copies the fields that matter for each handled X event type into a fresh cWindowEvent; other
 * types come back as constructed.
 */
#include "event_translation.h"

cWindowEvent translateEvent(Display* display, const XEvent& event) {
  cWindowEvent out;
  switch (event.type) {
    case KeyPress:
      out.kind = cWindowEvent::eKind::keyPress;
      // Index 0 is the unshifted keysym, so holding Shift does not change the key reported.
      out.keysym = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
      break;
    case ButtonPress:
      out.kind = cWindowEvent::eKind::buttonPress;
      break;
    case Expose:
      out.kind = cWindowEvent::eKind::expose;
      // Expose events still to follow; 0 marks the last of a run.
      out.count = event.xexpose.count;
      break;
    case ConfigureNotify:
      out.kind = cWindowEvent::eKind::configure;
      out.width = static_cast<unsigned>(event.xconfigure.width);
      out.height = static_cast<unsigned>(event.xconfigure.height);
      break;
    case ClientMessage:
      out.kind = cWindowEvent::eKind::clientMessage;
      // A null name leaves messageType as constructed.
      if (char* name = XGetAtomName(display, event.xclient.message_type)) {
        out.messageType = name;
        XFree(name);
      }
      break;
    default:
      break;
  }
  return out;
}
