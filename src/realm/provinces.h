#pragma once

namespace dns {

/// A province's yearly revenue.
int getprovmoney(int i);
/// Its population as shown.
int getpropeo(int i);
/// Its monthly growth, in thousandths.
int getpropeoadd(int i);

}  // namespace dns
