#include "selftest/suites.h"
namespace glimmora { bool self_test_save_policy() { return false; } }
