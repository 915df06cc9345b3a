// Event kernel costs: one call of a typed event with four handlers, one set of an observable integer with
// four observers.
#include <benchmark/benchmark.h>

#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"

namespace {

struct Listener {
    long sum = 0;
    void OnValue(const int& v) { sum += v; }
    void OnChanged(Zendra::ObInt& o) { sum += o.Value(); }
};

void BM_EventTypeIntCallFourHandlers(benchmark::State& state) {
    Listener listeners[4];
    Zendra::EventEx::Type<int> event;
    for (auto& l : listeners) event.Add(Zendra::EventEx::On<int>(&l, &Listener::OnValue));
    int v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(event.Call(++v));
}
BENCHMARK(BM_EventTypeIntCallFourHandlers);

void BM_ObIntSetFourObservers(benchmark::State& state) {
    Listener listeners[4];
    Zendra::ObInt value(0);
    for (auto& l : listeners) value.AddObserver(Zendra::EventEx::On<Zendra::ObInt&>(&l, &Listener::OnChanged), false);
    int v = 0;
    for (auto _ : state) value.setValue(++v);
}
BENCHMARK(BM_ObIntSetFourObservers);

}  // namespace
