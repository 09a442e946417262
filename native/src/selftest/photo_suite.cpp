#include "selftest/suites.h"
namespace glimmora { bool self_test_photo_policy() { return false; } }
