// Shared entry of the test program: one QApplication for every test, so GUI
// tests (offscreen) and core tests that need an event loop can run side by side.
//
// --skip-status=N: a run in which nothing failed but something was skipped
// ends with status N, so that ctest (SKIP_RETURN_CODE) reports a skip as a
// skip and not as a pass. Each skip is also named on a line of its own,
// "skipped: Suite.Case: reason", which test.sh collects at the end.
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The test's name is kept from its start: a part result is reported while
// GoogleTest holds the lock that current_test_info() takes.
class SkipReasons : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        name_ = std::string(test.test_suite_name()) + '.' + test.name();
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.skipped())
            return;
        std::string reason = result.message();
        for (char& c : reason)
            if (c == '\n')
                c = ' ';
        std::cout << "skipped: " << name_ << ": " << (reason.empty() ? std::string("(no reason given)") : reason) << std::endl;
    }
    std::string name_ = "(outside a test)";
};

int takeSkipStatus(int& argc, char** argv)
{
    static const char kFlag[] = "--skip-status=";
    int status = 0;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0)
            status = std::atoi(argv[i] + sizeof kFlag - 1);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int skipStatus = takeSkipStatus(argc, argv);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipReasons);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && skipStatus != 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return skipStatus;
    return status;
}
