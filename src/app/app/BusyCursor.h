#pragma once

// Shows the busy cursor while it lives; restores the cursor also when an error unwinds.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Shows the busy cursor for a while after a command finished.
    static void holdFor(int milliseconds);
};
