// Built once for the curve window's tests: the fixture's meta-object.
#include "CurveWindowFixture.h"
