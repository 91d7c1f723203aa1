#include "host/web/WebHost.h"

// The page's script runs this once the module and its packed resources are loaded; the game
// starts when the stored settings are read in, and the browser drives its frames from then on.
int main() {
    WebHost::shared().start();
    return 0;
}
