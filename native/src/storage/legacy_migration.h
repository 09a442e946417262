// Copies the data of an earlier install into the data folder once.
#pragma once

namespace glimmora {

// Called once by setup; whatever happens, setup continues.
void migrate_legacy_data();

}  // namespace glimmora
