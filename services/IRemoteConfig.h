#pragma once
// The remote-configuration service: defaults registered by the game, values fetched from the server
// and then activated, typed reads, and the state of the last fetch. Safe from any thread; fetch
// completions run on a worker thread, never inside the call that started them.
#include <functional>
#include <future>
#include <map>
#include <string>

#include "engine/time/DateTime.h"
#include "services/ConfigValue.h"

namespace services {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// The state of the last fetch. Before any fetch: a failure for reason Invalid.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // UTC; before it the service refuses fetches.
    engine::DateTime throttledEndTime;
    // UTC time of the last successful fetch.
    engine::DateTime fetchTime;
};

// How an asynchronous task ended, with the failure's message for a faulted or cancelled one.
enum class TaskStatus { RanToCompletion, Faulted, Canceled };
struct TaskOutcome {
    TaskStatus status = TaskStatus::RanToCompletion;
    std::string message;
};

using ConfigDefaults = std::map<std::string, DefaultValue>;

const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // Replaces the defaults; they answer for keys that have no activated value.
    virtual void SetDefaultsAsync(const ConfigDefaults& defaults) = 0;
    // Fetches the server's values without activating them; `continuation` runs on a worker thread
    // once the fetch has ended, successfully or not.
    virtual void FetchAsync(std::function<void(const TaskOutcome&)> continuation) = 0;
    // Fetches, then activates what has been fetched and not activated yet; the result is true when
    // values were activated.
    virtual std::shared_future<bool> FetchAndActivateAsync() = 0;
    // The activated value of the key, else its default, else a value whose reads fail.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual ConfigInfo Info() const = 0;
};

}  // namespace services
