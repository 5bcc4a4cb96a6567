#pragma once
// Building catalogs from inline files for the data layer's tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataCatalog.hpp"

namespace datatest {

// Registers the test components (DataTestComponents.hpp) once per process.
void registerTestComponents();

// A catalog of these files as if they sat in "data/"; a scene list naming
// every scene file is added when the files have none.
std::unique_ptr<engine::DataCatalog> catalogOf(std::vector<engine::DataFile> files);

// The message of the DataError that loading these files throws, or "" when
// they load.
std::string loadError(std::vector<engine::DataFile> files);

}  // namespace datatest
