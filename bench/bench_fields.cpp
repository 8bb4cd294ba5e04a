#include "widget_benchmark.h"
#include "widgets/whole_characters.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <memory>

// Delete in a one-line field as full as Qt lets it be (32,767 units of words), where Qt's
// own Delete takes a whole character (a letter at the start) and where it takes nothing
// (at the end): in a plain QLineEdit, and in one that keeps its characters whole. The
// field that keeps them whole runs Qt's own Delete there, and costs what it does.

namespace {

enum class Kept { Plain, Whole };
enum class Place { Start, End };

QString fullOfWords()
{
    QString text;
    for (int word = 0; text.size() < 32'767; ++word)
        text += QStringLiteral("word%1 ").arg(word % 1000);
    text.truncate(32'767);
    return text;
}

void BM_DeleteInAFullField(benchmark::State& state)
{
    const auto kept = Kept(state.range(0));
    const auto place = Place(state.range(1));
    const QString text = fullOfWords();
    auto field = std::make_unique<QLineEdit>();
    if (kept == Kept::Whole)
        editByWholeCharacters(*field);
    field->resize(600, 30);
    field->show();
    field->setFocus();
    for (auto _ : state) {
        field->setText(text);
        field->setCursorPosition(place == Place::Start ? 0 : int(text.size()));
        // Laid out as the field shows it before the key.
        field->repaint();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field.get(), Qt::Key_Delete);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (field->text().size() != text.size() - (place == Place::Start ? 1 : 0))
            state.SkipWithError("Delete took something else");
    }
}
BENCHMARK(BM_DeleteInAFullField)
    ->ArgsProduct({{int(Kept::Plain), int(Kept::Whole)}, {int(Place::Start), int(Place::End)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printSummary(const TimingReporter& r)
{
    std::vector<double> deletes;
    bool alike = true;
    for (const auto& [place, name] : {std::pair{"0", "at the start"}, {"1", "at the end"}}) {
        const double plain = r.time(std::string("BM_DeleteInAFullField/0/") + place);
        const double whole = r.time(std::string("BM_DeleteInAFullField/1/") + place);
        alike = alike && whole <= 1.2 * plain;
        deletes.insert(deletes.end(), {plain, whole});
        std::printf("Delete in a full field %s: %.2f ms in a plain field, %.2f ms in one kept whole\n", name, plain,
                    whole);
    }
    std::printf("(target: the field kept whole at most 1.2 times the plain one): %s\n", verdict(deletes, alike));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {}, printSummary, [] {});
}
