#include "core/ordered.h"

template class detail::SlotTable<int, int>;
template class detail::SlotTable<int, std::pair<int, int>>;
template class OrderedSet<int>;
template class OrderedMap<int, int>;
