#pragma once

// While it lives, the pointer shows the busy cursor over every window of the
// program: around work that keeps the program from answering for a moment, such
// as reading a figure, loading a dropped picture or saving. It is gone before an
// error box of that work opens.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();

    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
