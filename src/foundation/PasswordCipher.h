#pragma once

#include <QString>

// The stored form of an administrator or supervisor password: the base64
// text of its UTF-8 bytes, enciphered with Aes256 under a fixed key and
// returned in base64. Deterministic, so that the password popups can compare
// what was typed with the stored text. Never log the argument or the key.
QString encryptAdminPassword(const QString &password);
