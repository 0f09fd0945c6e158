/*
 * Hands out class ids and grows the table of learnt cast answers to fit them.
 */
#include "engine/core/ComponentTypes.h"

namespace peekaboo {

namespace {
ComponentTypes::Id lastId = ComponentTypes::kUnknown;
}  // namespace

ComponentTypes::Id ComponentTypes::Next() {
    // Incremented first, so ids start at 1 and 0 stays kUnknown.
    return ++lastId;
}

void ComponentTypes::Learn(Id concrete, Id queried, bool yes) {
    if (!rows_) rows_ = new std::vector<std::vector<Answer>>();
    // Ids index directly: id 5 needs 6 rows.
    if (rows_->size() <= concrete) rows_->resize(concrete + 1);
    auto& row = (*rows_)[concrete];
    if (row.size() <= queried) row.resize(queried + 1, Answer::Unasked);
    row[queried] = yes ? Answer::Yes : Answer::No;
}

}  // namespace peekaboo
