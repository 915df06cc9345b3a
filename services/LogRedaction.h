#pragma once
// Log texts of values that must not reach the log in full: ids (of players, adverts, placements) keep
// their first characters, links lose their query and fragment.
#include <string>

namespace services {

// "abcd…" (the first four characters and a mark), "" for an empty id.
std::string ShortId(const std::string& id);
// The link up to its query or fragment, with "?…" when one was cut.
std::string LinkForLog(const std::string& url);

}  // namespace services
