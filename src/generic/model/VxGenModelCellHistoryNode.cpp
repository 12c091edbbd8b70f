/*
 * Creates, saves and reads back the entries that record one cell's change, and recycles their
 * memory. Deleted entries leave their blocks on a list kept per thread, and operator new takes
 * from that list before it asks the allocator. The create functions adopt a new entry and then run
 * init; a decoder starts from an empty entry and fills it through initWithCoder, which reads what
 * encodeWithCoder wrote. In both directions the base class handles the data type first.
 */
#include "generic/model/VxGenModelCellHistoryNode.h"

#include <new>

namespace {

constexpr const char* kUnit = "generic/model/VxGenModelCellHistoryNode";

// The thread's freed entry blocks, each holding the pointer to the next. Trivially
// destructible, so it stays readable while the thread ends.
struct SpareBlocks {
    void* head = nullptr;
    uint32_t count = 0;
    bool releaseRegistered = false;
    bool closed = false;  // the thread is ending: blocks go back to the allocator
};
// Upper limit of the list: blocks freed beyond it go straight to the allocator.
constexpr uint32_t kMaxSpareBlocks = 4096;
thread_local SpareBlocks spare;

// Gives the spare blocks back when the thread ends.
struct SpareBlocksRelease {
    ~SpareBlocksRelease() {
        // Set before the list is emptied, so an entry deleted later in the thread's ending is not
        // put on a list that nobody empties again.
        spare.closed = true;
        while (spare.head) {
            // The link lies inside the block itself, so it has to be read before the block is
            // freed.
            void* next = *static_cast<void**>(spare.head);
            ::operator delete(spare.head);
            spare.head = next;
        }
        spare.count = 0;
    }
};

// The sanitizer build leaves every block to the allocator, so it sees each use of a freed entry.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepSpareBlocks = false;
#else
constexpr bool kKeepSpareBlocks = true;
#endif

}  // namespace

void* VxGenModelCellHistoryNode::operator new(std::size_t size) {
    // A derived class would inherit this operator with a larger size, which a spare block could
    // not hold; such requests bypass the list.
    if (size != sizeof(VxGenModelCellHistoryNode) || !spare.head) return ::operator new(size);
    void* block = spare.head;
    spare.head = *static_cast<void**>(block);
    --spare.count;
    return block;
}

void VxGenModelCellHistoryNode::operator delete(void* block, std::size_t size) {
    // The size test mirrors the one in operator new, so every block on the list has exactly the
    // size of this class.
    if (!kKeepSpareBlocks || size != sizeof(VxGenModelCellHistoryNode) || spare.closed ||
        spare.count >= kMaxSpareBlocks) {
        ::operator delete(block);
        return;
    }
    // Only a thread that keeps a block registers the release, and the flag spares later deletes
    // from passing the declaration again.
    if (!spare.releaseRegistered) {
        thread_local SpareBlocksRelease release;  // made on the thread's first pass, ended with it
        spare.releaseRegistered = true;
    }
    *static_cast<void**>(block) = spare.head;
    spare.head = block;
    ++spare.count;
}

engine::RefPtr<VxGenModelCellHistoryNode> VxGenModelCellHistoryNode::create(const std::string& dataType) {
    auto node = engine::RefPtr<VxGenModelCellHistoryNode>::adopt(new VxGenModelCellHistoryNode());
    if (!node->init(dataType)) return nullptr;
    return node;
}

engine::RefPtr<VxGenModelCellHistoryNode> VxGenModelCellHistoryNode::create(const std::string& dataType,
                                                                            int32_t cellIndex, Value from,
                                                                            Value to, VxGenObjectXml* data) {
    auto node = engine::RefPtr<VxGenModelCellHistoryNode>::adopt(new VxGenModelCellHistoryNode());
    if (!node->init(dataType, cellIndex, from, to, data)) return nullptr;
    return node;
}

engine::RefPtr<VxGenModelCellHistoryNode> VxGenModelCellHistoryNode::create(int32_t cellIndex, Value from,
                                                                            Value to, VxGenObjectXml* data) {
    return create(HISTORY_DATA_DEFAULT, cellIndex, from, to, data);
}

bool VxGenModelCellHistoryNode::init(const std::string& dataType) {
    // INT32_MIN stands for "no cell"; 0 could not, since it is a possible index.
    cellIndex_ = INT32_MIN;
    fromValue_.reset();
    toValue_.reset();
    data_.reset();
    return VxGenModelHistoryNode::init(dataType);
}

bool VxGenModelCellHistoryNode::init(const std::string& dataType, int32_t cellIndex, Value from, Value to,
                                     VxGenObjectXml* data) {
    if (!VxGenModelHistoryNode::init(dataType)) return false;
    cellIndex_ = cellIndex;
    fromValue_ = from;
    toValue_ = to;
    // May be null; encodeWithCoder then writes no "data" child.
    data_ = data;
    return true;
}

bool VxGenModelCellHistoryNode::initWithCoder(pugi::xml_node element, std::string* error) {
    // Without a data type the function stops here and the cell fields keep what init gave them.
    if (!VxGenModelHistoryNode::initWithCoder(element, error)) return false;
    bool ok = true;
    // A missing attribute yields 0 and makes the result false, but reading goes on. Each miss
    // overwrites the error text: with fromValue and toValue both absent, the error names toValue.
    auto readInt = [&](const char* name) -> int32_t {
        pugi::xml_attribute attr = element.attribute(name);
        if (!attr) {
            setMissingError(error, kUnit, "initWithCoder", name);
            ok = false;
            return 0;
        }
        return attr.as_int(0);
    };
    cellIndex_ = readInt("cellIndex");
    fromValue_ = readInt("fromValue");
    toValue_ = readInt("toValue");
    pugi::xml_node data = element.child("data");
    // A "data" element with neither attributes nor children counts as no data, and data_ is left
    // as it was.
    if (data && (data.first_attribute() || data.first_child())) data_ = VxGenObjectXml::create(data);
    return ok;
}

void VxGenModelCellHistoryNode::encodeWithCoder(pugi::xml_node element) const {
    VxGenModelHistoryNode::encodeWithCoder(element);
    element.append_attribute("cellIndex").set_value(cellIndex_);
    // The file has no form for an absent value: it is written as 0 and comes back as 0, because
    // initWithCoder expects the attribute to be there.
    element.append_attribute("fromValue").set_value(fromValue_.value_or(0));
    element.append_attribute("toValue").set_value(toValue_.value_or(0));
    if (data_) data_->copyToXmlNode(element.append_child("data"));
}
