// Stored enciphered preference values, as the preference store could hold them after damage or tampering:
// the type mark and Base64 are checked, then every typed decipher reads the bytes.
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "tests/fuzz/FuzzInput.h"

using Zendra::AesEncryptor;
using Zendra::EncryptPrefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    for (const char* postfix :
         {EncryptPrefs::INT_POSTFIX, EncryptPrefs::LONG_POSTFIX, EncryptPrefs::FLOAT_POSTFIX,
          EncryptPrefs::DOUBLE_POSTFIX, EncryptPrefs::BOOL_POSTFIX, EncryptPrefs::SHORT_POSTFIX,
          EncryptPrefs::STRING_POSTFIX}) {
        const auto bytes = EncryptPrefs::GetEncryptedData(text, postfix);
        if (!bytes) continue;
        const AesEncryptor::ByteView view(*bytes);
        AesEncryptor::DecryptInt(view);
        AesEncryptor::DecryptLong(view);
        AesEncryptor::DecryptFloat(view);
        AesEncryptor::DecryptDouble(view);
        AesEncryptor::DecryptBool(view);
        AesEncryptor::DecryptShort(view);
        AesEncryptor::DecryptString(view);
    }
    // The raw forms: the bytes themselves as a vector and ciphertext, and the text as Base64.
    AesEncryptor::Decrypt(fuzz::Bytes(data, size));
    AesEncryptor::DecryptString(text);
    AesEncryptor::DecryptInt(text);
    return 0;
}
