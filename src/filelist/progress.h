#pragma once
// Progress of a batch: the GUI shows a bar in the status bar, the CLI a line
// on stderr when that is a terminal.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(int total) = 0;
    virtual void step(int done) = 0;
    virtual void finish() = 0;
};

class NullProgress final : public Progress {
public:
    void start(int) override {}
    void step(int) override {}
    void finish() override {}
};

