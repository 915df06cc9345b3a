/*
 * Each constructor pairs its value type with the matching encrypted-store writer and reader, then
 * binds the value or queues it for ReqInitialize. The value argument goes to the cloud side; the
 * live value stays at the observable's zero or false until a pull or a set.
 */
#include "core/cloud/CloudObservableValue.h"

#include "core/storage/EncryptPrefs.h"

namespace Zendra::CloudStore {

CloudObEncInt::CloudObEncInt(std::string key, CloudMergeRule type, std::int32_t value, std::int32_t defaultValue)
    : CloudObservableKind(std::move(key), type, value, defaultValue, &EncryptPrefs::SetInt, &EncryptPrefs::GetInt) {
    // Must come last: it can bind at once, filling the cloud side and pulling into the observer,
    // which both have to be constructed by then.
    InitializeOrDefer();
}

CloudObEncLong::CloudObEncLong(std::string key, CloudMergeRule type, std::int64_t value, std::int64_t defaultValue)
    : CloudObservableKind(std::move(key), type, value, defaultValue, &EncryptPrefs::SetLong, &EncryptPrefs::GetLong) {
    InitializeOrDefer();
}

CloudObEncBool::CloudObEncBool(std::string key, CloudMergeRule type, bool value, bool defaultValue)
    : CloudObservableKind(std::move(key), type, value, defaultValue, &EncryptPrefs::SetBool, &EncryptPrefs::GetBool) {
    InitializeOrDefer();
}

CloudObEncFloat::CloudObEncFloat(std::string key, CloudMergeRule type, float value, float defaultValue)
    : CloudObservableKind(std::move(key), type, value, defaultValue, &EncryptPrefs::SetFloat,
                          &EncryptPrefs::GetFloat) {
    InitializeOrDefer();
}

// Whole numbers beyond 2^53 may round in the conversion to double.
CloudObEncDouble::CloudObEncDouble(std::string key, CloudMergeRule type, std::int64_t value, double defaultValue)
    : CloudObservableKind(std::move(key), type, static_cast<double>(value), defaultValue, &EncryptPrefs::SetDouble,
                          &EncryptPrefs::GetDouble) {
    InitializeOrDefer();
}

}  // namespace Zendra::CloudStore
