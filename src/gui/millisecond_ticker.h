#pragma once
// Ticks of a time axis whose coordinates count samples, labelled in milliseconds: the
// ticks fall on round millisecond values (0.5, 1, 2 ...) and stay at their sample
// coordinates, so that zooming, panning and the points themselves are untouched.

#include <qcustomplot.h>

namespace pellam::gui {

class MillisecondTicker : public QCPAxisTicker {
public:
    // The time of one sample; above 0.
    void setMillisecondsPerSample(double ms) { msPerSample_ = ms; }
    double millisecondsPerSample() const { return msPerSample_; }

    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

private:
    double msPerSample_ = 1;
};

} // namespace pellam::gui
