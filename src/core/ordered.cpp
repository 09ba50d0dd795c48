/*
 * Instantiates here the int tables that the header declares extern.
 */
#include "core/ordered.h"

template class detail::SlotTable<int, int>;
template class OrderedSet<int>;
