// Process entry.
#include "app/run_app.h"

int main(int argc, char** argv) { glimmora::run_app(argc, argv); }
