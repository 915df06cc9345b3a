// The replies of the two time services, as any server (or anything posing as one) could send them.
#include "core/time/TimeWebScriptReply.h"
#include "core/time/TimeWorldClockReply.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    if (const auto reply = Zendra::TimeWorldClockReply::Parse(text)) reply->UtcNow();
    if (const auto reply = Zendra::TimeWebScriptReply::Parse(text)) reply->UtcNow();
    return 0;
}
