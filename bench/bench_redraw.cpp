// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation as a person triggers it: TFm_Home::CalculateExecute on the shown window,
// all 59 rows rewritten, then the events it posted processed, so that the window is laid out
// and the changed rows painted into the backing store, as the event loop does before the
// next frame. The baseline does the same to plain QLabels in a window laid out the same way:
// a 143-pixel band where the ribbon stands, then 59 rows of two labels of which the first
// mode's 9 are shown, each status given its text and both labels the row's colour.
//
// Each iteration alternates between two birth dates; the baseline applies exactly the texts
// and colours the window shows for them, so both sides make the same changes. The counter
// "paints" is the number of paint events per iteration of what shows the texts (the window's
// rows, each painting both its cells; the baseline's labels): both sides must really paint.

#include "Application.h"
#include "Calculation.h"
#include "Data.h"
#include "Home.h"
#include "Result.h"
#include "SpinField.h"
#include "TextRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Two birth dates whose verdicts differ in every row, and whose colours differ in 27 rows,
// among them all 9 rows of the first mode, which are the ones shown.
constexpr std::array<eligibility::SolarDate, 2> Dates{{{1392, 1, 10}, {1385, 11, 3}}};

/// Counts the paint events of the labels it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

/// Runs the event loop's pending work once: layout requests, then the update request that
/// paints the dirty region into the backing store and flushes it.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void showAndSettle(QWidget &window)
{
    window.show();
    for (int i = 0; i < 10; ++i)
        settle();
}

void BM_CalculateExecuteRedraw(benchmark::State &state)
{
    TFm_Data data;
    TFm_Home home;
    home.setData(&data);
    showAndSettle(home);
    auto *year = home.findChild<SpinField *>(QStringLiteral("Year"));
    auto *month = home.findChild<SpinField *>(QStringLiteral("Month"));
    auto *day = home.findChild<SpinField *>(QStringLiteral("Day"));
    PaintCounter counter;
    for (const RecordRow &row : home.recordRows())
        row.widget->installEventFilter(&counter);

    std::size_t turn = 0;
    for (auto _ : state) {
        // Entering the date is the person's part, not the calculation's: it is not timed.
        state.PauseTiming();
        const eligibility::SolarDate &date = Dates[turn++ % Dates.size()];
        year->setValue(date.year);
        month->setValue(date.month);
        day->setValue(date.day);
        settle();
        state.ResumeTiming();

        home.CalculateExecute();
        settle();
    }
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalculateExecuteRedraw)->Unit(benchmark::kMicrosecond);

/// The baseline window: plain labels in rows laid out as the main window lays out its own.
struct PlainWindow
{
    struct Row
    {
        QWidget *panel;
        QLabel *status;
        QLabel *title;
    };

    QWidget window;
    std::vector<Row> rows;

    explicit PlainWindow(const TFm_Data &data)
    {
        window.setFont(QFont(QStringLiteral("Tahoma"), 8));
        window.setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *ribbon = new QWidget(&window);
        ribbon->setFixedHeight(TFm_Home::RibbonHeight);
        layout->addWidget(ribbon);
        auto *panel = new QWidget(&window);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        auto *result = new QVBoxLayout(panel);
        result->setContentsMargins(0, 0, 0, 0);
        result->setSpacing(0);
        result->setAlignment(Qt::AlignTop);
        layout->addWidget(panel);

        int shown = 0;
        for (int i = 0; i < data.recordCount(); ++i) {
            auto *row = new QWidget(panel);
            row->setFixedHeight(TFm_Home::RowHeight);
            auto *cells = new QHBoxLayout(row);
            cells->setContentsMargins(0, 0, 0, 0);
            cells->setSpacing(0);
            cells->setDirection(QBoxLayout::RightToLeft);
            auto makeLabel = [row, cells](const QString &text, int pointSize) {
                auto *label = new QLabel(text, row);
                label->setAlignment(Qt::AlignCenter);
                // The same policy as the window's cells, so the halves stay as wide.
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                QFont font = label->font();
                font.setPointSize(pointSize);
                label->setFont(font);
                cells->addWidget(label, 1);
                return label;
            };
            QLabel *status = makeLabel(QStringLiteral("هنوز سنی وارد نشده است"), 8);
            QLabel *title = makeLabel(data.recordName(i), 12);
            result->addWidget(row);
            const bool visible = data.recordParent(i) == 1;
            row->setVisible(visible);
            shown += visible;
            rows.push_back({row, status, title});
        }
        window.setFixedSize(TFm_Home::WindowWidth,
                            TFm_Home::RibbonHeight + shown * TFm_Home::RowPitch);
    }
};

void BM_PlainLabelsRedraw(benchmark::State &state)
{
    TFm_Data data;
    PlainWindow plain(data);
    showAndSettle(plain.window);
    PaintCounter counter;
    for (const PlainWindow::Row &row : plain.rows)
        for (QLabel *label : {row.status, row.title})
            label->installEventFilter(&counter);

    // What the window shows for each date, row by row.
    std::array<std::vector<std::pair<QString, QColor>>, Dates.size()> shows;
    Result result;
    result.setData(&data);
    for (std::size_t d = 0; d < Dates.size(); ++d) {
        result.calculate(Dates[d]);
        for (const eligibility::Verdict &verdict : result.calculation()->verdicts)
            shows[d].emplace_back(QString::fromStdString(verdict.text), qColour(verdict.colour));
    }

    std::size_t turn = 0;
    for (auto _ : state) {
        state.PauseTiming(); // as on the other side, where the date is entered here
        const auto &show = shows[turn++ % Dates.size()];
        state.ResumeTiming();

        for (std::size_t i = 0; i < plain.rows.size(); ++i) {
            plain.rows[i].status->setText(show[i].first);
            for (QLabel *label : {plain.rows[i].status, plain.rows[i].title}) {
                QPalette colours = label->palette();
                colours.setColor(QPalette::WindowText, show[i].second);
                label->setPalette(colours);
            }
        }
        settle();
    }
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainLabelsRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
