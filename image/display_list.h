// A handle of one GL display list, recorded once at start-up between begin and end and replayed
// every frame with call. The name is 0 until begin asks GL for one; when GL gives none, begin
// records nothing (the commands after it run at once), end does nothing and call draws nothing.
// Lists are never deleted: they last as long as the GL context. begin/end must not nest with
// another list's.
#pragma once

class cDisplayList {
 public:
  // Asks GL for one list name and keeps it, also when GL returns 0.
  unsigned generate();
  // Starts compiling (GL_COMPILE) into the list, naming it first if needed; a second begin on the
  // same handle records into the same name again, replacing its contents.
  void begin();
  void end();
  void call() const;
  unsigned getId() const { return id; }

 private:
  unsigned id = 0;
};
