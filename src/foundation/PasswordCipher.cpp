#include "PasswordCipher.h"

#include "Aes256.h"
#include "Secrets.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {

// Fixed for good: every stored administrator value depends on it.
unsigned char scramble(unsigned char byte)
{
    const unsigned char mixed = static_cast<unsigned char>(byte ^ 0x5c);
    return static_cast<unsigned char>((mixed << 3) | (mixed >> 5));
}

// Built on every call from the two stored texts, so that the key never sits
// in the program as one piece.
Aes256::ByteArray cipherKeyMaterial()
{
    QByteArray joined = (Secrets::cipherKeyName() + Secrets::cipherKeyGuid()).toUtf8();
    for (char &byte : joined)
        byte = static_cast<char>(scramble(static_cast<unsigned char>(byte)));
    const QByteArray digest = QCryptographicHash::hash(joined, QCryptographicHash::Sha384);
    return Aes256::ByteArray(digest.cbegin(), digest.cend());
}

} // namespace

QString encryptAdminPassword(const QString &password)
{
    const QByteArray plainText = password.toUtf8().toBase64();
    const Aes256::ByteArray key = cipherKeyMaterial();
    Aes256::ByteArray output;
    Aes256::encrypt(key, Aes256::ByteArray(plainText.cbegin(), plainText.cend()), output);
    const QByteArray cipherText(reinterpret_cast<const char *>(output.data()), static_cast<int>(output.size()));
    return QString::fromLatin1(cipherText.toBase64());
}
