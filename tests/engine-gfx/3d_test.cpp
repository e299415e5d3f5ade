#include "gfx_fixture.h"
GFX_TEST_MAIN()
