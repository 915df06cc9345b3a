// The remote-configuration document: the key-value texts read from it, written as a document of texts,
// read back the same.
#include <nlohmann/json.hpp>

#include "services/LocalRemoteConfig.h"
#include "tests/fuzz/FuzzInput.h"

using services::LocalRemoteConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string error;
    const auto values = LocalRemoteConfig::ParseDocument(std::string(fuzz::Text(data, size)), error);
    if (!values) return 0;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, text] : *values) document[key] = text;
    // Texts read from a document are UTF-8; an ill-formed one would come back changed and fail the check.
    const std::string written = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto again = LocalRemoteConfig::ParseDocument(written, error);
    fuzz::Check(again.has_value() && *again == *values, "the document writes back the same texts");
    return 0;
}
