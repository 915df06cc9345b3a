#pragma once
// The result of a cloud sign-in, backup or restore.
namespace Zendra::CloudStore {

enum class RESULT_CODE : int {
    // The operation succeeded.
    SUCCESS = 0,
    // The service reported failure and the network monitor does not report the device offline.
    ERROR_UNKNOWN = 1,
    // Refused before calling the service: no signed-in player.
    ERROR_NOT_SIGNED_IN = 2,
    // The service reported failure while the network monitor reports the device offline.
    ERROR_NETWORK_FAILED = 3,
    // Refused: the player's data is not loaded yet, so nothing may be written.
    ERROR_DATA_NOT_LOADED = 4,
};

const char* ToString(RESULT_CODE code);

}  // namespace Zendra::CloudStore
