#pragma once

#include "engine/core/ref.h"

/// A report to an owner: the target and its handler taking the sender. The
/// target is not retained; an empty record does nothing when called.
struct sReport {
    using Handler = void (eng::Ref::*)(eng::Ref* sender);

    eng::Ref* target = nullptr;
    Handler handler = nullptr;

    sReport() = default;
    template <class T>
    sReport(T* target_, void (T::*handler_)(eng::Ref*))
        : target(target_), handler(static_cast<Handler>(handler_))
    {
    }

    void call(eng::Ref* sender) const;
    /// Empties the record, so a one-shot report cannot fire twice.
    void clear() { *this = sReport{}; }
    bool isEmpty() const { return target == nullptr; }
};

/// As sReport, for handlers without a sender.
struct sReportN {
    using Handler = void (eng::Ref::*)();

    eng::Ref* target = nullptr;
    Handler handler = nullptr;

    sReportN() = default;
    template <class T>
    sReportN(T* target_, void (T::*handler_)())
        : target(target_), handler(static_cast<Handler>(handler_))
    {
    }

    void call() const;
    void clear() { *this = sReportN{}; }
    bool isEmpty() const { return target == nullptr; }
};
