// Legacy migration: nothing is copied yet.
#include "storage/legacy_migration.h"

namespace glimmora {

void migrate_legacy_data() {}

}  // namespace glimmora
