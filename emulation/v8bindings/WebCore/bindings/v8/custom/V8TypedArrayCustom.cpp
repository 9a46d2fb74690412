/*
 * Implements the script side of the eight typed arrays: construction, indexed access, subarray,
 * set and the shared view accessors. The constructor picks a route by its first argument, a count,
 * an array buffer, a plain array or another typed array, and then puts the native array into the
 * new object's wrapper. Later calls fetch that array back from the holder. A subarray goes through
 * the constructor too: its range travels in a plain carrier object with the same internal fields
 * as a wrapper. Numbers become elements by one rule in the constructor and by another in writes.
 */
#include "WebCore/bindings/v8/custom/V8TypedArrayCustom.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/NumberRules.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "engine/termination_request.h"

namespace WebCore {

namespace {

// Indexed by type minus the first typed-array type, so the order must follow the type numbers:
// type 126 reads index 7 and gets 8.
constexpr unsigned kElementSizes[] = {1, 2, 4, 1, 2, 4, 4, 8};  // types 119 to 126

// The low bytes of the bits, as the element type.
template <typename T>
T lowBits(uint64_t bits) {
    T element;
    // Takes the first bytes in memory, which are the low ones on a little-endian machine. Bits
    // 0x1FF stored in a one-byte element leave 0xFF, which is 255 unsigned and -1 signed.
    std::memcpy(&element, &bits, sizeof(T));
    return element;
}

// What an indexed read answers: integers as their signed 32 bits, floats truncated.
template <typename T>
int32_t readElement(T element) {
    if constexpr (std::is_floating_point<T>::value) {
        // The fraction is lost on an indexed read: an element holding 2.75 answers 2.
        return NumberRules::truncateToInt32OrMin(element);
    } else if constexpr (sizeof(T) < sizeof(int32_t)) {
        return element;  // extended by its own signedness
    } else {
        // Four-byte integers keep their bits, so an unsigned element of 4294967295 reads as -1.
        int32_t bits = 0;
        std::memcpy(&bits, &element, sizeof(bits));
        return bits;
    }
}

// An indexed write or a `set` from a plain array.
template <typename T>
T elementOfNumber(double number) {
    if constexpr (std::is_integral<T>::value)
        return lowBits<T>(NumberRules::integerStoreBits(number));
    else if constexpr (std::is_same<T, float>::value)
        return NumberRules::narrowToFloat(number);
    else
        return number;
}

// An element of a plain array given to the constructor.
template <typename T>
T elementOfConstructorNumber(double number) {
    // Only integers differ from elementOfNumber: they pass through toInt32 first. So -1 becomes
    // 0xFFFFFFFF, and a one-byte element keeps 0xFF.
    if constexpr (std::is_integral<T>::value)
        return lowBits<T>(static_cast<uint32_t>(NumberRules::toInt32(number)));
    else
        return elementOfNumber<T>(number);
}

// The view of a typed-array wrapper, or of a subarray carrier, with the type in its field 0.
WTF::ArrayBufferView* typedArrayViewOf(v8::Local<v8::Value> value, WrapperType& type) {
    if (!value->IsObject())
        return nullptr;
    v8::Local<v8::Object> object = value.As<v8::Object>();
    // The count must be tested before a field is read, since V8 treats an internal field index out
    // of range as a fatal error. Ordinary script objects leave here.
    if (object->InternalFieldCount() < kWrapperFieldCount)
        return nullptr;
    v8::Local<v8::Value> field = object->GetInternalField(kPointerTypeField);
    // The type field is what justifies the cast below: the native pointer is taken as a view only
    // when the number lies in the typed-array range.
    if (!field->IsInt32() || !isTypedArrayType(field.As<v8::Int32>()->Value()))
        return nullptr;
    type = field.As<v8::Int32>()->Value();
    return static_cast<WTF::ArrayBufferView*>(object->GetAlignedPointerFromInternalField(kNativeField));
}

WTF::ArrayBufferView* typedArrayViewOfHolder(v8::Local<v8::Object> holder) {
    WrapperType type = 0;
    return typedArrayViewOf(holder, type);
}

// The template of the plain objects that carry a subarray to the constructor.
v8::Local<v8::ObjectTemplate> carrierTemplate(v8::Isolate* isolate) {
    static v8::Eternal<v8::ObjectTemplate> eternal;
    static v8::Isolate* owner = nullptr;
    static int generation = -1;
    // The cached template belongs to one isolate and one template generation; a change of either
    // builds a new one.
    if (eternal.IsEmpty() || owner != isolate || generation != currentTemplateGeneration()) {
        v8::Local<v8::ObjectTemplate> carrier = v8::ObjectTemplate::New(isolate);
        // Gives the carrier the field count that typedArrayViewOf demands; with fewer fields the
        // constructor would not recognise it.
        carrier->SetInternalFieldCount(kWrapperFieldCount);
        eternal.Set(isolate, carrier);
        owner = isolate;
        generation = currentTemplateGeneration();
    }
    return eternal.Get(isolate);
}

template <WrapperType Type>
struct ConstructorFailure {
    static void raise(v8::Isolate* isolate, const char* message) {
        binarydata::throwReferenceError(isolate, (std::string(TypedArrayKind<Type>::name) + "Constructor").c_str(), message);
    }
};

template <WrapperType Type>
using ArrayOf = typename TypedArrayKind<Type>::Array;

// The element type is read off the array class's data() pointer, so it cannot drift from the
// storage.
template <WrapperType Type>
using ElementOf = typename std::remove_pointer<decltype(std::declval<ArrayOf<Type>>().data())>::type;

// Step of the constructor for a plain array; null with a message, a pending exception or a
// termination asked for, which ends the walk at its next element.
template <WrapperType Type>
CountedPtr<ArrayOf<Type>> fromPlainArray(v8::Local<v8::Context> context, v8::Local<v8::Array> source, bool& failed) {
    using T = ElementOf<Type>;
    v8::Isolate* isolate = context->GetIsolate();
    const uint32_t length = source->Length();
    // Widened to 64 bits before multiplying: 1073741824 four-byte elements make 4294967296 bytes,
    // which in 32 bits would wrap to 0 and pass the limit.
    if (static_cast<uint64_t>(length) * sizeof(T) > kMaxBinaryDataBytes) {
        ConstructorFailure<Type>::raise(isolate, " contructor alloc failed.");
        failed = true;
        return nullptr;
    }
    // Zeroed by the system as its pages are first touched, so that no fill of the whole block
    // comes before the walk, which a termination can stop.
    CountedPtr<ArrayOf<Type>> array = ArrayOf<Type>::create(length);
    if (!array) {
        ConstructorFailure<Type>::raise(isolate, " contructor alloc failed.");
        failed = true;
        return nullptr;
    }
    for (uint32_t i = 0; i < length; ++i) {
        // Frees each element's handles at the end of its step, so a long array does not pile them
        // up.
        v8::HandleScope step(isolate);
        v8::Local<v8::Value> element;
        double number = 0;
        // Reading an element or converting it can run script, so both may fail. The loop bound and
        // the allocation use the length taken at the start, so a source that changes size during
        // the walk cannot push a write past the array.
        if (kova::terminationRequested(isolate) || !source->Get(context, i).ToLocal(&element) ||
            !binarydata::numberOf(context, element).To(&number)) {
            // No message is raised here. The flag tells the constructor to return as it is, while
            // null without the flag makes it report a failed creation.
            failed = true;
            return nullptr;
        }
        array->data()[i] = elementOfConstructorNumber<T>(number);
    }
    return array;
}

template <WrapperType Type>
CountedPtr<ArrayOf<Type>> fromArrayBuffer(const v8::FunctionCallbackInfo<v8::Value>& info, bool& failed) {
    using T = ElementOf<Type>;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    ArrayBuffer* buffer = nativeOfHolder<ArrayBuffer>(info[0].As<v8::Object>(), WrapperTypes::ArrayBuffer);
    // A buffer given alone is viewed from its start in whole elements, with the remainder left
    // out: 10 bytes give 2 four-byte elements.
    if (info.Length() == 1)
        return buffer ? ArrayOf<Type>::create(buffer, 0, buffer->byteLength() / sizeof(T)) : nullptr;
    // The buffer comes either alone or with both offset and length; two arguments, or more than
    // three, are refused.
    if (info.Length() != 3) {
        ConstructorFailure<Type>::raise(isolate, " contructor para num is not right for arraybuffer.");
        failed = true;
        return nullptr;
    }
    int32_t byteOffset = 0;
    int32_t length = 0;
    if (!binarydata::int32Of(context, info[1]).To(&byteOffset) || !binarydata::int32Of(context, info[2]).To(&length)) {
        failed = true;
        return nullptr;
    }
    if (!buffer)
        return nullptr;
    // Negative numbers turn into large unsigned ones, -4 into 4294967292. A null from create
    // reaches the constructor without the flag and is reported there.
    return ArrayOf<Type>::create(buffer, static_cast<unsigned>(byteOffset), static_cast<unsigned>(length));
}

}  // namespace

unsigned typedArrayElementSize(WrapperType type) {
    // Types outside the range give 0, which equals no element size.
    return isTypedArrayType(type) ? kElementSizes[type - kFirstTypedArray] : 0;
}

template <WrapperType Type>
void V8TypedArray<Type>::constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    using T = ElementOf<Type>;
    static_assert(sizeof(T) == kElementSizes[Type - kFirstTypedArray], "element size of the type");
    // A call without new does nothing and gives undefined, with no exception.
    if (!info.IsConstructCall())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    if (!info.Length()) {
        ConstructorFailure<Type>::raise(isolate, " contructor para num is not enough.");
        return;
    }
    v8::Local<v8::Value> source = info[0];
    CountedPtr<ArrayOf<Type>> array;
    bool failed = false;
    WrapperType sourceType = 0;
    try {
        // A negative count is taken as unsigned, -1 as 4294967295, before the limit is tested. A
        // count over the limit leaves the array null, as does a number such as 2.5 that is not an
        // int32, and both end in the "create buffer failed" error.
        if (source->IsInt32()) {
            const unsigned count = static_cast<unsigned>(source.As<v8::Int32>()->Value());
            if (static_cast<uint64_t>(count) * sizeof(T) <= kMaxBinaryDataBytes)
                array = ArrayOf<Type>::create(count);
        } else if (!source->IsObject()) {
            // The create step below reports it.
        } else if (binarydata::isInstanceOf(isolate, source, WrapperTypes::ArrayBuffer)) {
            array = fromArrayBuffer<Type>(info, failed);
        } else if (source->IsArray()) {
            array = fromPlainArray<Type>(context, source.As<v8::Array>(), failed);
        } else if (WTF::ArrayBufferView* view = typedArrayViewOf(source, sourceType)) {
            // Sizes are compared, not types, and the source memory is then read as T without
            // number conversion: a float 1.0 given to a four-byte integer array becomes
            // 1065353216. A subarray carrier takes this route as well.
            if (typedArrayElementSize(sourceType) != sizeof(T)) {
                ConstructorFailure<Type>::raise(isolate, " Not support construct parameter.");
                return;
            }
            array = ArrayOf<Type>::create(static_cast<const T*>(view->baseAddress()), view->length());
        } else {
            ConstructorFailure<Type>::raise(isolate, " Not support construct parameter.");
            return;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes the same script error as a null from create, and the C++
        // exception does not travel on into V8.
        array = nullptr;
    }
    // Tested before the null check, so that an error already raised, or a termination, is not
    // followed by a second error.
    if (failed)
        return;
    if (!array) {
        ConstructorFailure<Type>::raise(isolate, " create buffer failed.");
        return;
    }
    binarydata::adoptIntoWrapper(isolate, info.This(), Type, std::move(array));
    info.GetReturnValue().Set(info.This());
}

template <WrapperType Type>
void V8TypedArray<Type>::indexedGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    ArrayOf<Type>* array = nativeOfHolder<ArrayOf<Type>>(info.Holder(), Type);
    if (!array)
        return;
    // Past the end, undefined is set explicitly, which tells V8 that the read was answered and
    // stops it from looking further for the property.
    if (index < array->length())
        info.GetReturnValue().Set(readElement(array->data()[index]));
    else
        info.GetReturnValue().SetUndefined();
}

template <WrapperType Type>
void V8TypedArray<Type>::indexedSetter(uint32_t index, v8::Local<v8::Value> value,
                                       const v8::PropertyCallbackInfo<v8::Value>& info) {
    ArrayOf<Type>* array = nativeOfHolder<ArrayOf<Type>>(info.Holder(), Type);
    // The index is tested before the value is converted, so an out-of-range write does not run the
    // value's valueOf here.
    if (!array || index >= array->length())
        return;
    double number = 0;
    if (!binarydata::numberOf(info.GetIsolate()->GetCurrentContext(), value).To(&number))
        return;
    array->data()[index] = elementOfNumber<ElementOf<Type>>(number);
    // Setting a return value marks the write as handled for V8. It is the script's own value, not
    // the narrowed element.
    info.GetReturnValue().Set(value);
}

template <WrapperType Type>
void V8TypedArray<Type>::subarray(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    ArrayOf<Type>* array = nativeOfHolder<ArrayOf<Type>>(info.Holder(), Type);
    if (!array)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    binarydata::RangeArguments positions;
    if (!binarydata::rangeArgumentsOf(context, args, positions))
        return;
    // Without an end argument the native one-argument subarray chooses the end.
    CountedPtr<ArrayOf<Type>> range =
        positions.hasEnd ? array->subarray(positions.begin, positions.end) : array->subarray(positions.begin);
    v8::Local<v8::Function> constructor;
    v8::Local<v8::Object> carrier;
    if (!range || !V8DOMWrapper::getConstructorForContext(context, Type).ToLocal(&constructor) ||
        !carrierTemplate(isolate)->NewInstance(context).ToLocal(&carrier))
        return;
    // The carrier holds a bare pointer and no reference, so range has to stay alive until the
    // constructor call below has returned.
    carrier->SetAlignedPointerInInternalField(kNativeField, range.get());
    carrier->SetInternalField(kPointerTypeField, v8::Integer::New(isolate, Type));
    v8::Local<v8::Value> argv[] = {carrier};
    v8::Local<v8::Object> result;
    if (constructor->NewInstance(context, 1, argv).ToLocal(&result))
        info.GetReturnValue().Set(result);
}

template <WrapperType Type>
void V8TypedArray<Type>::set(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    using T = ElementOf<Type>;
    ArrayOf<Type>* array = nativeOfHolder<ArrayOf<Type>>(info.Holder(), Type);
    if (!array)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    int32_t offsetArgument = 0;
    // The offset is converted only when exactly two arguments are given; otherwise it stays 0.
    if (args.length() == 2 && !binarydata::int32Of(context, args[1]).To(&offsetArgument))
        return;
    // Passing through unsigned makes -1 into 4294967295, and the 64-bit type keeps the later
    // multiplication by the element size from wrapping.
    const uint64_t offset = static_cast<uint32_t>(offsetArgument);
    v8::Local<v8::Value> source = args[0];
    if (!source->IsObject())
        return;
    // Only an array of the same type is copied as a block. A typed array of another type is not a
    // plain array either, so it falls through both tests and nothing is written.
    if (ArrayOf<Type>* from = nativeOfHolder<ArrayOf<Type>>(source.As<v8::Object>(), Type)) {
        const uint64_t start = offset * sizeof(T);
        // The copy is all or nothing. With 8 four-byte elements, offset 6 and 3 source elements,
        // 24 + 12 = 36 exceeds 32 bytes, so nothing is written and no error is raised.
        if (start > array->byteLength() || start + from->byteLength() > array->byteLength())
            return;
        // The two arrays may view overlapping parts of one buffer, which memmove allows and memcpy
        // does not.
        std::memmove(array->data() + offset, from->data(), from->byteLength());
        return;
    }
    if (!source->IsArray())
        return;
    v8::Local<v8::Array> elements = source.As<v8::Array>();
    // Elements that would land past this array's end are not read: the walk ends there.
    for (uint64_t position = offset; position < array->length(); ++position) {
        const uint32_t i = static_cast<uint32_t>(position - offset);
        // The source length is read again at each step, because reading an element can run script
        // that shortens the array. With length 5, offset 3 and 4 source elements, only elements 0
        // and 1 are read, into places 3 and 4.
        if (i >= elements->Length())
            return;
        v8::HandleScope step(isolate);
        v8::Local<v8::Value> element;
        double number = 0;
        // Stopping here keeps the elements already written; unlike the block copy, this walk can
        // end half done.
        if (kova::terminationRequested(isolate) || !elements->Get(context, i).ToLocal(&element) ||
            !binarydata::numberOf(context, element).To(&number))
            return;
        array->data()[position] = elementOfNumber<T>(number);
    }
}

// Not a template: the view is reached through the common base class, so one accessor serves every
// typed-array type.
void V8TypedArrayAttributes::bufferGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    WTF::ArrayBufferView* view = typedArrayViewOfHolder(info.Holder());
    if (!view)
        return;
    CountedPtr<ArrayBuffer> buffer = view->buffer();
    if (!buffer)
        return;
    info.GetReturnValue().Set(
        binarydata::activeWrapperOf(info.GetIsolate()->GetCurrentContext(), WrapperTypes::ArrayBuffer, std::move(buffer)));
}

void V8TypedArrayAttributes::byteOffsetGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (WTF::ArrayBufferView* view = typedArrayViewOfHolder(info.Holder()))
        info.GetReturnValue().Set(view->byteOffset());
}

void V8TypedArrayAttributes::lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (WTF::ArrayBufferView* view = typedArrayViewOfHolder(info.Holder()))
        info.GetReturnValue().Set(view->length());
}

// The member templates are defined in this source file, so each type needs its instantiation here
// for other files to link against it. A further type would also need an entry in kElementSizes.
template struct V8TypedArray<119>;
template struct V8TypedArray<120>;
template struct V8TypedArray<121>;
template struct V8TypedArray<122>;
template struct V8TypedArray<123>;
template struct V8TypedArray<124>;
template struct V8TypedArray<125>;
template struct V8TypedArray<126>;

}  // namespace WebCore
