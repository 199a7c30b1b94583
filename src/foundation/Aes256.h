#pragma once

#include <cstddef>
#include <vector>

// AES-256 block encryption (FIPS-197), applied block by block with one key,
// without chaining or initialisation vector: equal plain blocks give equal
// cipher blocks, so a password always enciphers to the same text.
class Aes256
{
public:
    using ByteArray = std::vector<unsigned char>;

    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t BLOCK_SIZE = 16;

    // Uses the first 32 bytes of key; a shorter key is filled up with zero bytes.
    explicit Aes256(const ByteArray &key);

    // Appends to output one byte with the number of zero bytes added to fill
    // the last block, then every block of plain enciphered (the last one
    // filled up with zero bytes). Returns the length of output.
    static std::size_t encrypt(const ByteArray &key, const ByteArray &plain, ByteArray &output);

    // Enciphers one 16-byte block in place.
    void encryptBlock(unsigned char *block);

private:
    void feed(unsigned char byte, ByteArray &output);
    void flush(ByteArray &output);
    void expandRoundKey(unsigned char &roundConstant);

    unsigned char m_key[KEY_SIZE] = {};
    unsigned char m_roundKey[KEY_SIZE] = {};
    unsigned char m_buffer[BLOCK_SIZE] = {};
    std::size_t m_bufferPosition = 0;
};
