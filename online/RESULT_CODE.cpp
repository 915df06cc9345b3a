/*
 * Gives the spelling of a result code as static text, which the caller must not free.
 */
#include "online/RESULT_CODE.h"

namespace Zendra::CloudStore {

const char* ToString(RESULT_CODE code) {
    switch (code) {
        case RESULT_CODE::SUCCESS:
            return "SUCCESS";
        case RESULT_CODE::ERROR_UNKNOWN:
            return "ERROR_UNKNOWN";
        case RESULT_CODE::ERROR_NOT_SIGNED_IN:
            return "ERROR_NOT_SIGNED_IN";
        case RESULT_CODE::ERROR_NETWORK_FAILED:
            return "ERROR_NETWORK_FAILED";
        case RESULT_CODE::ERROR_DATA_NOT_LOADED:
            return "ERROR_DATA_NOT_LOADED";
    }
    // Reached only by a value outside the enum, such as the integer 5 cast to it.
    return "UNKNOWN";
}

}  // namespace Zendra::CloudStore
