#pragma once

#include "core/RuntimeOwned.h"

namespace fw {

class Onlooker;

// The onlooker that the runtime tells what the user sees and hears; none unless one is set.
class OnlookerSlot : public RuntimeOwned<OnlookerSlot> {
public:
    Onlooker* onlooker() const { return m_onlooker; }
    void setOnlooker(Onlooker* onlooker) { m_onlooker = onlooker; }

private:
    Onlooker* m_onlooker { nullptr };
};

}
