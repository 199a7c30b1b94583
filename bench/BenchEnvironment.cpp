/*
 * Builds a private benchmark world in a temporary folder that is removed with the object, pointing
 * the settings paths, the platform root and a data folder inside it before any setting is written.
 * The free functions turn nanosecond timings into seconds or milliseconds. Samples keeps raw
 * nanoseconds and reads a sorted copy by index to give percentiles.
 */
#include "BenchEnvironment.h"

#include "Constants.h"
#include "Platform.h"
#include "SettingsAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <algorithm>

BenchEnvironment::BenchEnvironment()
    : m_root(QDir::tempPath() + QStringLiteral("/vorndal-bench-XXXXXX"))
{
    // Stops at once if the folder could not be made, before any path is built on it.
    if (!m_root.isValid())
        qFatal("cannot create the benchmark folder");
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL-BENCH"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL-BENCH"));
    const QString settings = m_root.path() + QStringLiteral("/settings");
    QDir().mkpath(settings);
    // Both the native and the INI format are redirected, so whichever format the settings code
    // opens, its user-scope files land in the folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    Platform::setRootOverride(m_root.path() + QStringLiteral("/c"));
    QDir().mkpath(dataDirectory());
    setSetting(SettingKey::DATA_DIRECTORY, dataDirectory(), QString());
    setSetting(SettingKey::DATABASE_BACKUP_PATH, m_root.path() + QStringLiteral("/backups"), SettingKey::SETTINGS);
}

QString BenchEnvironment::dataDirectory() const
{
    return m_root.path() + QStringLiteral("/data");
}

QString BenchEnvironment::root() const
{
    return m_root.path();
}

double seconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e9;
}

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

void Samples::add(qint64 nanoseconds)
{
    m_samples << nanoseconds;
}

int Samples::count() const
{
    return m_samples.size();
}

double Samples::at(int numerator, int denominator) const
{
    // Sorts a copy, so the stored order stays and each call sorts again. With 5 samples, (1, 2)
    // reads index 5 * 1 / 2 = 2, the middle one; with 4 samples it reads index 2, the upper of the
    // middle pair.
    QList<qint64> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    return milliseconds(sorted.at(sorted.size() * numerator / denominator));
}

double Samples::median() const
{
    return at(1, 2);
}

double Samples::max() const
{
    return milliseconds(*std::max_element(m_samples.begin(), m_samples.end()));
}
