#pragma once

/// A process-wide activation counter of one kind of pooled object. It hands
/// out 0, 1, ... up to INT_MAX and then starts at 0 again, so a serial never
/// overflows and never takes the value -1 that marks an inactive object.
/// Holders of a (pointer, serial) pair compare serials only for equality, so
/// the wrap cannot mistake a reused object for the one they saw unless 2^31
/// activations passed in between.
class dkSerialCounter {
public:
    /// The serial for the next activation.
    int next();
    /// The serial the next activation will get, without taking it.
    int peek() const { return m_next; }
    /// Where the counter goes on (tests bring it near the wrap); a negative
    /// value starts it at 0.
    void setNextForTests(int serial);

private:
    int m_next = 0;
};
