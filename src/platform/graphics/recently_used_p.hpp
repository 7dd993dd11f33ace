// Private to the platform's graphics: not part of its interface.
#pragma once

// A few items kept in the order they were last used, for what the canvas works out once and
// draws many times: font faces and stroke shapes.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zahlwerk {

template <typename Item, std::size_t Capacity>
class RecentlyUsed {
 public:
  // The first item that `matches`, now the most recently used; or, when none does, the one that
  // `make` returns, put first in place of the least recently used when all places are taken.
  template <typename Matches, typename Make>
  Item& Find(Matches matches, Make make) {
    const auto found = std::find_if(Items.begin(), Items.end(), matches);
    if (found == Items.end()) {
      if (Items.size() == Capacity) Items.pop_back();
      Items.insert(Items.begin(), make());
    } else if (found != Items.begin()) {
      std::rotate(Items.begin(), found, found + 1);
    }
    return Items.front();
  }

 private:
  // The most recently used first.
  std::vector<Item> Items;
};

}  // namespace zahlwerk
