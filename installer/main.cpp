#include "setup.h"

// Arguments are ignored.
int main() {
    return RunSetup();
}
