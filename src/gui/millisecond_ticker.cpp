#include "gui/millisecond_ticker.h"

namespace pellam::gui {

// The plain ticker lays out the range in milliseconds and labels it; the ticks then go
// back to sample coordinates.
void MillisecondTicker::generate(const QCPRange& range, const QLocale& locale, QChar formatChar,
                                 int precision, QVector<double>& ticks, QVector<double>* subTicks,
                                 QVector<QString>* tickLabels) {
    const QCPRange inMs(range.lower * msPerSample_, range.upper * msPerSample_);
    QCPAxisTicker::generate(inMs, locale, formatChar, precision, ticks, subTicks, tickLabels);
    for (double& tick : ticks) {
        tick /= msPerSample_;
    }
    if (subTicks != nullptr) {
        for (double& tick : *subTicks) {
            tick /= msPerSample_;
        }
    }
}

} // namespace pellam::gui
