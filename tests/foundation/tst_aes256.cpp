/*
 * Checks Aes256 in two ways: encryptBlock against fixed hex triples of key, plaintext and
 * ciphertext, and the byte layout produced by encrypt. encrypt appends one fill byte, the count of
 * zero bytes used to complete the last 16-byte block, then the cipher blocks, and returns the
 * output's new total size. bytes and hex convert between hex text and Aes256::ByteArray, so every
 * vector can be written as hex.
 */
#include "Aes256.h"
#include "TestSupport.h"

namespace {

Aes256::ByteArray bytes(const QByteArray &hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    return Aes256::ByteArray(raw.cbegin(), raw.cend());
}

QByteArray hex(const Aes256::ByteArray &data)
{
    return QByteArray(reinterpret_cast<const char *>(data.data()), static_cast<int>(data.size())).toHex();
}

// Each key is 64 hex digits, or 32 bytes. The first plaintext is one block, and the second is 128
// hex digits, four 16-byte blocks.
const QByteArray FIPS_KEY = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const QByteArray FIPS_PLAIN = "00112233445566778899aabbccddeeff";
const QByteArray FIPS_CIPHER = "8ea2b7ca516745bfeafc49904b496089";

const QByteArray SP_KEY = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
const QByteArray SP_PLAIN = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const QByteArray SP_CIPHER = "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
                             "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7";

} // namespace

class TestAes256 : public QObject
{
    Q_OBJECT

private slots:
    void publishedVectors_data();
    void publishedVectors();
    void encryptLayout_data();
    void encryptLayout();
    void encryptAppendsToOutput();
};

// FIPS-197 appendix C.3 and the ECB-AES256 example of NIST SP 800-38A
// (four blocks through one object: the round keys start afresh per block).
void TestAes256::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("FIPS-197 C.3") << FIPS_KEY << FIPS_PLAIN << FIPS_CIPHER;
    QTest::newRow("SP 800-38A F.1.5") << SP_KEY << SP_PLAIN << SP_CIPHER;
}

void TestAes256::publishedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    Aes256 aes(bytes(key));
    Aes256::ByteArray data = bytes(plain);
    // Every plaintext here is a whole number of blocks, so each step encrypts one full block in
    // place and no tail is left over.
    for (std::size_t offset = 0; offset < data.size(); offset += Aes256::BLOCK_SIZE)
        aes.encryptBlock(data.data() + offset);
    QCOMPARE(hex(data), cipher);
}

void TestAes256::encryptLayout_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("output");
    // The leading byte is the fill count. It is 00 when the plaintext ends on a block boundary and
    // 0f for a single byte, which needs 15 zero bytes, and empty input produces nothing but 00.
    // Equal plaintext blocks give equal cipher blocks, because each block is encrypted on its own.
    QTest::newRow("one full block, fill 0") << FIPS_KEY << FIPS_PLAIN << "00" + FIPS_CIPHER;
    QTest::newRow("four blocks") << SP_KEY << SP_PLAIN << "00" + SP_CIPHER;
    QTest::newRow("equal blocks stay equal") << FIPS_KEY << FIPS_PLAIN + FIPS_PLAIN
                                             << "00" + FIPS_CIPHER + FIPS_CIPHER;
    QTest::newRow("empty: only the fill byte") << FIPS_KEY << QByteArray() << QByteArray("00");
    QTest::newRow("one byte, fill 15") << FIPS_KEY << QByteArray("ab")
                                       << QByteArray("0f588d7f5b971b12c635de69b5c34b8a24");
    // A single zero byte is kept as data: its fill byte still records 15, and its cipher block
    // differs from the one for "ab".
    QTest::newRow("zero byte is not lost") << FIPS_KEY << QByteArray("00")
                                           << QByteArray("0ff29000b62a499fd0a9f39a6add2e7780");
    // "Rs. 1,18,000.50 paid by cheque #417": 35 bytes, last block of 3 filled with 13 zero bytes.
    QTest::newRow("last block zero-filled")
        << SP_KEY << QByteArray("Rs. 1,18,000.50 paid by cheque #417").toHex()
        << QByteArray("0d93b4930e080ce00129d9caee814d855b3fd6026bc2e924d0ac14bcb99c37477b"
                      "9e3e6c06e170485904395f0adb463ea3");
    // Key bytes beyond 32 are ignored, so the 48-byte key gives the same result as the 32-byte
    // key. A 16-byte key is completed with zero bytes.
    QTest::newRow("only the first 32 key bytes count") << FIPS_KEY + "ffeeddccbbaa99887766554433221100"
                                                       << FIPS_PLAIN << "00" + FIPS_CIPHER;
    QTest::newRow("short key filled with zeros") << QByteArray("000102030405060708090a0b0c0d0e0f") << FIPS_PLAIN
                                                 << QByteArray("00c976274dba02fb5dc55878e448c39b8c");
}

void TestAes256::encryptLayout()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, output);
    Aes256::ByteArray result;
    // The expected size is half the hex length, for example 1 + 16 = 17 bytes for one block.
    QCOMPARE(Aes256::encrypt(bytes(key), bytes(plain), result), std::size_t(output.size() / 2));
    QCOMPARE(hex(result), output);
}

void TestAes256::encryptAppendsToOutput()
{
    Aes256::ByteArray result = bytes("abcd");
    // The two bytes already in result stay in front and count toward the returned size: 2 + 1 + 16
    // = 19.
    QCOMPARE(Aes256::encrypt(bytes(FIPS_KEY), bytes(FIPS_PLAIN), result), std::size_t(2 + 1 + 16));
    QCOMPARE(hex(result), "abcd00" + FIPS_CIPHER);
}

VORNDAL_TEST_MAIN_CORE(TestAes256)
#include "tst_aes256.moc"
