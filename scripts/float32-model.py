#!/usr/bin/python3
"""Rewrites a float16 ONNX model as float32, for OpenCV 4.6's ONNX importer.

Usage: float32-model.py IN.onnx OUT.onnx

OpenCV 4.6 refuses float16 tensors. Every float16 initializer, Constant and
declared tensor type becomes float32; the Cast nodes that moved values between
float16 and float32 then cast float32 to float32 and are removed, their
consumers reading the Cast's input directly. A Cast that converts anything
else (an integer shape, say) is kept.
"""
import sys

import numpy
import onnx
from onnx import TensorProto, numpy_helper

FLOAT16 = TensorProto.FLOAT16
FLOAT = TensorProto.FLOAT


def as_float32(tensor):
    converted = numpy_helper.from_array(numpy_helper.to_array(tensor).astype(numpy.float32), tensor.name)
    tensor.CopyFrom(converted)


def convert_tensors(graph):
    for tensor in graph.initializer:
        if tensor.data_type == FLOAT16:
            as_float32(tensor)
    for node in graph.node:
        for attribute in node.attribute:
            if attribute.type == onnx.AttributeProto.TENSOR and attribute.t.data_type == FLOAT16:
                as_float32(attribute.t)
            if node.op_type == "Cast" and attribute.name == "to" and attribute.i == FLOAT16:
                attribute.i = FLOAT
    for value in list(graph.input) + list(graph.output) + list(graph.value_info):
        if value.type.tensor_type.elem_type == FLOAT16:
            value.type.tensor_type.elem_type = FLOAT


def float_tensor_names(graph):
    names = {t.name for t in graph.initializer if t.data_type == FLOAT}
    for value in list(graph.input) + list(graph.output) + list(graph.value_info):
        if value.type.tensor_type.elem_type == FLOAT:
            names.add(value.name)
    return names


def rename_uses(graph, old, new):
    for node in graph.node:
        node.input[:] = [new if name == old else name for name in node.input]
        node.output[:] = [new if name == old else name for name in node.output]
    for value in list(graph.output) + list(graph.value_info):
        if value.name == old:
            value.name = new


def is_identity_cast(node, float_names):
    return (node.op_type == "Cast" and node.input[0] in float_names
            and any(a.name == "to" and a.i == FLOAT for a in node.attribute))


def remove_identity_casts(graph):
    float_names = float_tensor_names(graph)
    input_names = {value.name for value in graph.input} | {t.name for t in graph.initializer}
    output_names = {value.name for value in graph.output}
    removed = 0
    # One Cast at a time: a Cast may feed another, so each removal renames
    # what the remaining ones read.
    while True:
        index = next((i for i, node in enumerate(graph.node) if is_identity_cast(node, float_names)), None)
        if index is None:
            break
        source, target = graph.node[index].input[0], graph.node[index].output[0]
        del graph.node[index]
        if target in output_names and source not in input_names | output_names:
            # The graph's output keeps its name: the producer writes it directly.
            rename_uses(graph, source, target)
        else:
            rename_uses(graph, target, source)
        removed += 1
    # A graph output needs no value_info, and a rename may declare a name twice.
    seen, declared = set(output_names), []
    for value in graph.value_info:
        if value.name not in seen:
            seen.add(value.name)
            declared.append(value)
    del graph.value_info[:]
    graph.value_info.extend(declared)
    return removed


def main():
    if len(sys.argv) != 3:
        sys.exit("Usage: float32-model.py IN.onnx OUT.onnx")
    # Every tensor's type declared, so that a Cast's input is known to be float.
    model = onnx.shape_inference.infer_shapes(onnx.load(sys.argv[1]))
    convert_tensors(model.graph)
    removed = remove_identity_casts(model.graph)
    onnx.checker.check_model(model)
    onnx.save(model, sys.argv[2])
    print(f"float32 model written ({removed} Cast nodes removed)")


if __name__ == "__main__":
    main()
