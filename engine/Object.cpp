#include "engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace engine {

namespace {
std::atomic<int> s_nextInstanceId{1};

// Life tokens come and go with every object and every renewal: their blocks are kept for the next one
// instead of going back to the heap. Each thread keeps its own; a thread that has ended hands them back.
constexpr size_t kKeptBlocks = 4096;
thread_local bool t_blocksGone = false;
struct KeptBlocks {
    std::vector<void*> blocks;
    ~KeptBlocks() {
        for (void* block : blocks) ::operator delete(block);
        t_blocksGone = true;
    }
};
thread_local KeptBlocks t_kept;

template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n == 1 && !t_blocksGone && !t_kept.blocks.empty()) {
            void* block = t_kept.blocks.back();
            t_kept.blocks.pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n == 1 && !t_blocksGone && t_kept.blocks.size() < kKeptBlocks)
            t_kept.blocks.push_back(p);
        else
            ::operator delete(p);
    }
    bool operator==(const LifeAllocator&) const { return true; }
};

std::shared_ptr<ObjectLife> NewLife(Object* object) {
    auto life = std::allocate_shared<ObjectLife>(LifeAllocator<ObjectLife>());
    life->object = object;
    return life;
}
}  // namespace

Object::Object() : m_instanceId(s_nextInstanceId++), m_life(NewLife(this)) {}

Object::~Object() {
    m_life->object = nullptr;
}

void Object::RenewLife() {
    m_life->object = nullptr;
    m_life = NewLife(this);
}

std::string Object::ToString() const {
    return name() + " (" + TypeName(typeid(*this)) + ")";
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return text;
}

}  // namespace engine
