#pragma once

#include "AppTestSupport.h"
#include "CustomPrintManager.h"
#include "TestSupport.h"

#include <QLocale>

#include <memory>

namespace DocumentTest {

// Where the documents' tests through the real main window start: a new
// installation, the clock pinned at 11:30 on 10 June 2024 for as long as
// the returned pin lives, printouts captured instead of previewed.
inline std::unique_ptr<TestSupport::ClockPin> startOnNewInstallation()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    AppTest::newInstallation();
    auto clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2024, 6, 10, 11, 30));
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    CustomPrintManager::instance()->clearCapturedJobs();
    return clock;
}

} // namespace DocumentTest
