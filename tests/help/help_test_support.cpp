/*
 * Gives the help viewer tests one shared application and language choice, created on first use and
 * destroyed after the last test. Viewer drives a form on a manual clock, so its time moves through
 * Tick, and it collects message texts instead of showing boxes. Clicks go through QTest, while
 * language changes and deferred deletions are delivered by explicit flushes.
 */
#include "help_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QPushButton>
#include <QTest>

namespace pelo::help::test {

namespace {

// QApplication keeps references to these, so they must outlive it.
int argc = 1;
char programName[] = "help_tests";
char* argv[] = {programName, nullptr};
QApplication* application = nullptr;
qtkit::LanguageChoice* language = nullptr;

// Ends the application after the last test, while Qt's own globals still
// live; left to the exit handlers it would outlive them.
class QtEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        // The language choice is created after the application and therefore goes first.
        delete language;
        language = nullptr;
        delete application;
        application = nullptr;
    }
};

// Registers during static initialisation, before the tests run; GoogleTest takes ownership.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QApplication& App() {
    if (application == nullptr) {
        // Must precede the constructor, which picks the platform. A value already set wins.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = new QApplication(argc, argv);
    }
    return *application;
}

qtkit::LanguageChoice& Language() {
    App();
    if (language == nullptr) {
        language = new qtkit::LanguageChoice(QStringLiteral("peloHelp"), std::nullopt, QStringLiteral("help_tests"));
        language->Start(std::nullopt);
    }
    return *language;
}

void SpeakLanguage(cmdline::Language to) {
    Language().Choose(to);
    // Delivers the queued change events now, so widgets are retranslated before the caller looks
    // at them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

std::string PageTr(const char* japanese) { return QCoreApplication::translate(kPagesContext, japanese).toStdString(); }

std::string LanguageName(const ::testing::TestParamInfo<cmdline::Language>& info) {
    return cmdline::LanguageCode(info.param);
}

Viewer::Viewer() {
    form_ = std::make_unique<HelpViewer>(Language(), HelpViewer::Clock::Manual);
    // The callback holds this, so the Viewer must not move while the form can call it.
    form_->SetMessageBox([this](QWidget*, const QString& text) { messages_ << text; });
    form_->show();
}

void Viewer::Tick(int times) {
    for (int i = 0; i < times; ++i) form_->Tick();
}

void Viewer::Redraw() {
    if (dialog() != nullptr) dialog()->Redraw();
}

void Viewer::Click(QWidget* w, QPoint at) {
    // A negative x stands for the centre of the widget.
    if (at.x() < 0) at = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

void Viewer::DoubleClick(QWidget* w, QPoint at) {
    if (at.x() < 0) at = w->rect().center();
    // What the window system sends: press, release, double-click, release.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

void Viewer::Press(const char* viewerButton) { V<QPushButton>(viewerButton)->click(); }

// deleteLater normally waits for the event loop; this carries out pending deletions at once.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace pelo::help::test
