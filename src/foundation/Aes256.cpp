/*
 * Enciphers data with AES-256, one block at a time with a single key. encrypt makes one cipher per
 * call and writes the fill-count byte. It then feeds the plain bytes through a 16-byte buffer that
 * enciphers and appends each full block, and flushes a zero-filled last block. encryptBlock
 * rebuilds the round keys from m_key in m_roundKey for every block, so no key schedule carries
 * over between blocks. The substitution table is computed at compile time from field arithmetic.
 */
#include "Aes256.h"

#include <array>
#include <cstring>

namespace {

// Called only with shifts 1 to 4 here, so neither shift reaches 8.
constexpr unsigned char rotateLeft(unsigned char value, int shift)
{
    return static_cast<unsigned char>((value << shift) | (value >> (8 - shift)));
}

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr unsigned char xtime(unsigned char value)
{
    return static_cast<unsigned char>((value << 1) ^ ((value & 0x80) ? 0x1b : 0x00));
}

// The S-box is derived rather than typed in, so that no entry can be
// mistyped: walk the field by the generator 3 and its inverse at the same
// time, and apply the affine map to each inverse.
constexpr std::array<unsigned char, 256> makeSubstitutionBox()
{
    std::array<unsigned char, 256> box{};
    unsigned char power = 1;
    unsigned char inverse = 1;
    // Multiplying by 3 steps through every nonzero byte once before power returns to 1, so each
    // nonzero entry is written exactly once.
    do {
        power = static_cast<unsigned char>(power ^ xtime(power));
        inverse = static_cast<unsigned char>(inverse ^ (inverse << 1));
        inverse = static_cast<unsigned char>(inverse ^ (inverse << 2));
        inverse = static_cast<unsigned char>(inverse ^ (inverse << 4));
        if (inverse & 0x80)
            inverse = static_cast<unsigned char>(inverse ^ 0x09);
        box[power] = static_cast<unsigned char>(inverse ^ rotateLeft(inverse, 1) ^ rotateLeft(inverse, 2)
                                                ^ rotateLeft(inverse, 3) ^ rotateLeft(inverse, 4) ^ 0x63);
    } while (power != 1);
    // Zero has no inverse and the walk never reaches it, so its entry is set on its own.
    box[0] = 0x63;
    return box;
}

constexpr std::array<unsigned char, 256> SBOX = makeSubstitutionBox();
// Checks four entries at compile time, so a slip in the derivation stops the build.
static_assert(SBOX[0x00] == 0x63 && SBOX[0x01] == 0x7c && SBOX[0x53] == 0xed && SBOX[0xff] == 0x16,
              "S-box differs from FIPS-197");

void subBytes(unsigned char *block)
{
    for (std::size_t i = 0; i < Aes256::BLOCK_SIZE; ++i)
        block[i] = SBOX[block[i]];
}

// The block is held column by column: byte 4c + r is row r of column c.
void shiftRows(unsigned char *block)
{
    // A temporary is needed because each output byte reads another column; shifting in place would
    // overwrite bytes still to be read. Row 1 of column 0 takes row 1 of column 1.
    unsigned char shifted[Aes256::BLOCK_SIZE];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            shifted[4 * column + row] = block[4 * ((column + row) % 4) + row];
    std::memcpy(block, shifted, sizeof shifted);
}

void mixColumns(unsigned char *block)
{
    for (int column = 0; column < 4; ++column) {
        unsigned char *c = block + 4 * column;
        // all and first are taken before c[0] is overwritten, because each new byte is a ^ all ^
        // xtime(a ^ next) over the original bytes, and c[3] needs the original c[0].
        const unsigned char all = static_cast<unsigned char>(c[0] ^ c[1] ^ c[2] ^ c[3]);
        const unsigned char first = c[0];
        c[0] = static_cast<unsigned char>(c[0] ^ all ^ xtime(static_cast<unsigned char>(c[0] ^ c[1])));
        c[1] = static_cast<unsigned char>(c[1] ^ all ^ xtime(static_cast<unsigned char>(c[1] ^ c[2])));
        c[2] = static_cast<unsigned char>(c[2] ^ all ^ xtime(static_cast<unsigned char>(c[2] ^ c[3])));
        c[3] = static_cast<unsigned char>(c[3] ^ all ^ xtime(static_cast<unsigned char>(c[3] ^ first)));
    }
}

void addRoundKey(unsigned char *block, const unsigned char *roundKey)
{
    for (std::size_t i = 0; i < Aes256::BLOCK_SIZE; ++i)
        block[i] ^= roundKey[i];
}

} // namespace

Aes256::Aes256(const ByteArray &key)
{
    if (!key.empty())
        std::memcpy(m_key, key.data(), key.size() < KEY_SIZE ? key.size() : KEY_SIZE);
}

std::size_t Aes256::encrypt(const ByteArray &key, const ByteArray &plain, ByteArray &output)
{
    Aes256 cipher(key);
    // Reserves for the count byte, the plain bytes and one block of fill, so appending does not
    // reallocate.
    output.reserve(output.size() + 1 + plain.size() + BLOCK_SIZE);
    // Worked values: 20 plain bytes give 12, 32 give 0, and an empty plain gives 0 with no blocks,
    // so output grows by one byte.
    output.push_back(static_cast<unsigned char>((BLOCK_SIZE - plain.size() % BLOCK_SIZE) % BLOCK_SIZE));
    for (unsigned char byte : plain)
        cipher.feed(byte, output);
    // Full blocks were already flushed by feed, so 32 plain bytes give exactly two blocks and no
    // empty third.
    if (cipher.m_bufferPosition > 0)
        cipher.flush(output);
    // This is the whole length, including whatever output held before the call.
    return output.size();
}

void Aes256::feed(unsigned char byte, ByteArray &output)
{
    m_buffer[m_bufferPosition++] = byte;
    if (m_bufferPosition == BLOCK_SIZE)
        flush(output);
}

void Aes256::flush(ByteArray &output)
{
    // Zero-fills the unused tail; a full buffer has nothing to fill.
    std::memset(m_buffer + m_bufferPosition, 0, BLOCK_SIZE - m_bufferPosition);
    encryptBlock(m_buffer);
    output.insert(output.end(), m_buffer, m_buffer + BLOCK_SIZE);
    // Resetting lets the next byte start a new block.
    m_bufferPosition = 0;
}

// The round keys come from the key two 16-byte halves at a time: the
// buffer holds the words of two rounds and is advanced in place.
void Aes256::expandRoundKey(unsigned char &roundConstant)
{
    unsigned char *k = m_roundKey;
    // The last word of the second half, rotated by one byte and substituted, enters the first word
    // together with the round constant.
    k[0] ^= static_cast<unsigned char>(SBOX[k[29]] ^ roundConstant);
    k[1] ^= SBOX[k[30]];
    k[2] ^= SBOX[k[31]];
    k[3] ^= SBOX[k[28]];
    // The constant doubles on each expansion: 1, 2, 4, and so on.
    roundConstant = xtime(roundConstant);
    for (int i = 4; i < 16; ++i)
        k[i] ^= k[i - 4];
    // The first word of the second half is substituted without rotation or constant, as AES-256
    // does for the middle word of every eight.
    for (int i = 16; i < 20; ++i)
        k[i] ^= SBOX[k[i - 4]];
    for (int i = 20; i < 32; ++i)
        k[i] ^= k[i - 4];
}

void Aes256::encryptBlock(unsigned char *block)
{
    // The key is copied in for every block, because expansion advances m_roundKey in place.
    std::memcpy(m_roundKey, m_key, KEY_SIZE);
    unsigned char roundConstant = 0x01;
    addRoundKey(block, m_roundKey);
    for (int round = 1; round < 14; ++round) {
        subBytes(block);
        shiftRows(block);
        mixColumns(block);
        // Odd rounds use the second half of the current pair; even rounds first advance to the
        // next pair and use its first half. Round 0 uses key bytes 0 to 15, round 1 bytes 16 to
        // 31, and round 2 the first half of the first expansion.
        if (round % 2 == 1) {
            addRoundKey(block, m_roundKey + 16);
        } else {
            expandRoundKey(roundConstant);
            addRoundKey(block, m_roundKey);
        }
    }
    // The last round skips mixColumns and uses the seventh expansion, after the six done in rounds
    // 2 to 12.
    subBytes(block);
    shiftRows(block);
    expandRoundKey(roundConstant);
    addRoundKey(block, m_roundKey);
}
