// X protocol errors while the show runs.
#pragma once

typedef struct _XDisplay Display;

// Handlers for the whole run.
void installXErrorHandlers();

// While a trap is alive, protocol errors are recorded, not printed. Traps do not nest.
class cXErrorTrap {
 public:
  explicit cXErrorTrap(Display* display);
  ~cXErrorTrap();
  cXErrorTrap(const cXErrorTrap&) = delete;
  cXErrorTrap& operator=(const cXErrorTrap&) = delete;
  // Waits for the server's answers to every request so far; the first error's code since the trap
  // was made, 0 for none.
  int errorCode();

 private:
  Display* display_;
};
