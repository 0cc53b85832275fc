#include "SheetSource.h"

#include <atomic>

quint64 SheetSource::newId()
{
    static std::atomic<quint64> next{1};
    return next++;
}
