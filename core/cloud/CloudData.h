#pragma once
// A cloud-backed record or list: the live value is one shared object (none until the first pull, so
// owners that change it in place share it), kept in the cloud and locally as one text, the Base64 of
// the object's binary serialisation; "" stands for no object. Damaged stored text never ends the game:
// it reads as the default, with a log line.
#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/cloud/CloudValue.h"
#include "core/geometry/Vector2Extensions.h"
#include "core/geometry/Vector3Extensions.h"
#include "core/log/DebugEmpty.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Object.h"
#include "engine/serialization/BinaryFormatter.h"
#include "engine/text/Base64.h"
#include "services/CloudVariable.h"

namespace Zendra::CloudStore {

template <class T>
class CloudData final : public CloudValue<std::shared_ptr<T>> {
public:
    using Pointer = std::shared_ptr<T>;

    CloudData(std::string key, CloudMergeRule type, Pointer newValue = nullptr, Pointer defaultValue = nullptr)
        : CloudValue<Pointer>(std::move(key), type, std::move(newValue), std::move(defaultValue)) {
        this->InitializeOrDefer();
    }

    std::string key() const override { return m_cloudValue ? m_cloudValue->Key() : std::string(); }
    Pointer value() const override { return m_localValue; }
    void setValue(const Pointer& newValue) override { m_localValue = newValue; }
    // The decoded cloud-side default: a new object each time, none when the default text is "".
    Pointer defaultValue() const {
        return m_cloudValue ? ToCloudValue(m_cloudValue->DefaultValue(), nullptr) : nullptr;
    }

    void Initialize(const std::string& key, CloudMergeRule type, const Pointer& value,
                    const Pointer& defaultValue) override {
        m_cloudValue.emplace(CloudValue<>::cloudDataSet(), key, ToServiceRule(type), ToCloudString(value),
                             ToCloudString(defaultValue));
    }

    void CommitCloud() override {
        if (!m_cloudValue) {
            Debug::LogErrorFormat("CloudData<{0}>.CommitCloud() is failed - not Initialized", engine::TypeName<T>());
            return;
        }
        if (auto text = CloudStringOfLive()) m_cloudValue->setValue(*text);
    }
    void PullCloud() override {
        if (m_cloudValue) m_localValue = ToCloudValue(m_cloudValue->Value(), defaultValue());
    }
    void PushLocal() override {
        if (!m_cloudValue) {
            Debug::LogErrorFormat("CloudData<{0}>.PushLocal() is failed - not Initialized", engine::TypeName<T>());
            return;
        }
        std::optional<std::string> text = CloudStringOfLive();
        if (!text) return;
        const std::string& name = m_cloudValue->Key();
        if (this->StillPushed(name, *text)) return;
        const bool changed = !EncryptPrefs::HasKey(name) || EncryptPrefs::GetString(name) != *text;
        EncryptPrefs::SetString(name, *text);
        this->NoteLocalWrite(name, *text, changed);
        this->NotePushed(name, std::move(*text));
    }
    void PullLocal() override {
        if (!m_cloudValue) return;
        m_localValue =
            ToCloudValue(EncryptPrefs::GetString(m_cloudValue->Key(), m_cloudValue->DefaultValue()), defaultValue());
    }

    // "" for no object, else the Base64 of its serialisation ("" too, with a log line, for an object
    // that cannot be serialised).
    static std::string ToCloudString(const Pointer& cloudValue) { return TryCloudString(cloudValue).value_or(""); }

    // `defaultValue` for "", for text that is not Base64 and for bytes that are no T (each but the first
    // with a log line); otherwise the object read.
    static Pointer ToCloudValue(const std::string& cloudString, const Pointer& defaultValue) {
        if (cloudString.empty()) return defaultValue;
        const std::optional<std::vector<std::uint8_t>> bytes = engine::Base64::Decode(cloudString);
        if (!bytes) {
            Debug::LogErrorFormat("CloudData<{0}> - the stored text is not Base64; read as the default",
                                  engine::TypeName<T>());
            return defaultValue;
        }
        T read{};
        std::string error;
        if (!bfDefault().Deserialize(std::span<const std::uint8_t>(*bytes), read, &error)) {
            Debug::LogErrorFormat("DeSerialize Error!! \n{0} \nCloudData<{1}>; read as the default", error,
                                  engine::TypeName<T>());
            return defaultValue;
        }
        return std::make_shared<T>(std::move(read));
    }

private:
    // The cloud string of the live value, serialised again only when the value differs from the one
    // serialised last (owners change the shared object in place, so it is compared by value).
    std::optional<std::string> CloudStringOfLive() {
        if constexpr (std::equality_comparable<T> && std::copy_constructible<T>) {
            if (!m_localValue) return std::string();
            if (m_serialised && m_serialised->first == *m_localValue) return m_serialised->second;
            std::optional<std::string> text = TryCloudString(m_localValue);
            if (text) m_serialised.emplace(*m_localValue, *text);
            return text;
        } else {
            return TryCloudString(m_localValue);
        }
    }

    // None, with a log line, for an object that cannot be serialised: a commit or push then keeps the
    // stored text rather than replace it with "".
    static std::optional<std::string> TryCloudString(const Pointer& cloudValue) {
        if (!cloudValue) return std::string();
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!bfDefault().Serialize(*cloudValue, bytes, &error)) {
            Debug::LogErrorFormat("CloudData<{0}> - the value cannot be serialised: {1}", engine::TypeName<T>(), error);
            return std::nullopt;
        }
        return engine::Base64::Encode(bytes);
    }

    // The shared formatter, made on first use with the two- and three-component vector surrogates.
    static const engine::BinaryFormatter& bfDefault() {
        static const engine::BinaryFormatter s_bfDefault = [] {
            auto selector = std::make_shared<engine::SurrogateSelector>();
            Vector2Extensions::AddVector2Surrogate(selector.get());
            Vector3Extensions::AddVector3Surrogate(selector.get());
            return engine::BinaryFormatter(std::move(selector));
        }();
        return s_bfDefault;
    }

    std::optional<services::CloudString> m_cloudValue;
    // The live value; none until the first pull.
    Pointer m_localValue;
    // The value serialised last and its cloud string.
    std::optional<std::pair<T, std::string>> m_serialised;
};

}  // namespace Zendra::CloudStore
