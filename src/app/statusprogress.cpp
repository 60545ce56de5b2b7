#include "app/statusprogress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

StatusProgress::StatusProgress(QStatusBar* bar) : status_(bar)
{
    // The status bar is as high from the start as it is while a bar shows in
    // it: otherwise every batch would make it grow and the panes above jump.
    QProgressBar probe;
    probe.setRange(0, 1);
    const int barHeight = probe.sizeHint().height();
    const int textHeight = status_->fontMetrics().height();
    status_->setMinimumHeight(status_->sizeHint().height() + std::max(0, barHeight - textHeight));
}

StatusProgress::~StatusProgress()
{
    finish();
}

void StatusProgress::start(int total)
{
    finish();
    bar_ = new QProgressBar(status_);
    bar_->setObjectName(QStringLiteral("batchProgress"));
    bar_->setRange(0, total > 0 ? total : 0);
    bar_->setValue(0);
    status_->addWidget(bar_, 1);
    bar_->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    painted_.start();
}

void StatusProgress::step(int done)
{
    if (!bar_)
        return;
    bar_->setValue(done);
    // About 60 times a second is as smooth as a screen shows it.
    if (painted_.elapsed() < 16 && done < bar_->maximum())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    painted_.restart();
}

void StatusProgress::finish()
{
    if (!bar_)
        return;
    status_->removeWidget(bar_);
    delete bar_;
    bar_ = nullptr;
}
