#pragma once

#include "platform/base/TypeId.h"

#include <memory>
#include <vector>

namespace hog {

// The values of one run that the static-looking APIs (Time, Input, Random, ...) read:
// one T per run, made on first use and destroyed with the run, newest first. The newest
// run made is the current one until it ends, so modules below the engine reach their
// state without knowing the engine.
class RunStatics {
public:
    RunStatics();
    ~RunStatics();
    RunStatics(const RunStatics&) = delete;
    RunStatics& operator=(const RunStatics&) = delete;

    static RunStatics& Current();
    static bool HasCurrent();

    template <class T>
    T& Get() {
        size_t index = TypeIndex<T>();
        if (values.size() <= index) values.resize(index + 1);
        if (!values[index]) {
            values[index] = std::make_shared<T>();
            order.push_back(index);
        }
        return *static_cast<T*>(values[index].get());
    }

    // Destroys every value, newest first; later uses make them anew.
    void Clear();

private:
    RunStatics* previous = nullptr;
    std::vector<std::shared_ptr<void>> values;
    std::vector<size_t> order;
};

} // namespace hog
