#pragma once

// The median of a benchmark's figures: the middle one, or the mean of the two middle ones of an
// even count; -1 when there is none.

#include <algorithm>
#include <vector>

namespace vq::bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

} // namespace vq::bench
