// SPDX-License-Identifier: GPL-3.0-or-later
#include "Calculation.h"

#include "Data.h"

Calculation calculate(const TFm_Data &data, const eligibility::SolarDate &birth)
{
    Calculation result{eligibility::registrationAge(birth), {}};
    const int count = data.recordCount();
    result.verdicts.reserve(count);
    for (int row = 0; row < count; ++row)
        result.verdicts.push_back(
            eligibility::verdictFor(result.age, {data.recordMin(row), data.recordMax(row)}));
    return result;
}
