// The game's main program.
#include "ClientApp.h"

int main() {
  CClientApp app;
  return app.Run();
}
