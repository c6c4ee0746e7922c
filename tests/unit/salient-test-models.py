#!/usr/bin/python3
"""Writes the small networks tst_salientnetwork reads in place of IS-Net.

Usage: salient-test-models.py DIR

Both take IS-Net's input, 1 x 3 x 1024 x 1024, RGB scaled to 0..1 less 0.5,
and are written as IS-Net comes (DIR/NAME.float16.onnx): float16 weights, the
float32 input and outputs cast to and from float16. scripts/float32-model.py
makes them readable by OpenCV, as it does IS-Net.

mask.onnx: its first output, "zmask", is one where red is above 0.7 of its
  range (the input's red above 0.2) and zero elsewhere, as a sigmoid steep
  enough to be a cut; its second, "amask", is the opposite mask. The names run
  against the model's order, so that only the order picks "zmask".
nomask.onnx: a mask at half the input's size only, 1 x 1 x 512 x 512.
"""
import os
import sys

import numpy
import onnx
from onnx import TensorProto, helper, numpy_helper

SIDE = 1024
STEEPNESS = 200.0
RED_CUT = 0.2


def red_above_cut(sign, name):
    weights = numpy.array([sign * STEEPNESS, 0, 0], dtype=numpy.float16).reshape(1, 3, 1, 1)
    bias = numpy.array([-sign * STEEPNESS * RED_CUT], dtype=numpy.float16)
    initializers = [numpy_helper.from_array(weights, f"{name}_w"), numpy_helper.from_array(bias, f"{name}_b")]
    nodes = [helper.make_node("Conv", ["input16", f"{name}_w", f"{name}_b"], [f"{name}_score"], kernel_shape=[1, 1]),
             helper.make_node("Sigmoid", [f"{name}_score"], [f"{name}16"]),
             helper.make_node("Cast", [f"{name}16"], [name], to=TensorProto.FLOAT)]
    return nodes, initializers


def save(graph, path):
    graph.node.insert(0, helper.make_node("Cast", ["input"], ["input16"], to=TensorProto.FLOAT16))
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)])
    model.ir_version = 6
    onnx.checker.check_model(model)
    onnx.save(model, path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    image = helper.make_tensor_value_info("input", TensorProto.FLOAT, [1, 3, SIDE, SIDE])

    figure_nodes, figure_weights = red_above_cut(1, "zmask")
    opposite_nodes, opposite_weights = red_above_cut(-1, "amask")
    mask = lambda name, side: helper.make_tensor_value_info(name, TensorProto.FLOAT, [1, 1, side, side])
    save(helper.make_graph(figure_nodes + opposite_nodes, "mask", [image],
                           [mask("zmask", SIDE), mask("amask", SIDE)], figure_weights + opposite_weights),
         os.path.join(out, "mask.float16.onnx"))

    pool = helper.make_node("MaxPool", ["zmask16"], ["half16"], kernel_shape=[2, 2], strides=[2, 2])
    cast = helper.make_node("Cast", ["half16"], ["half"], to=TensorProto.FLOAT)
    save(helper.make_graph(figure_nodes[:2] + [pool, cast], "nomask", [image], [mask("half", SIDE // 2)],
                           figure_weights),
         os.path.join(out, "nomask.float16.onnx"))


if __name__ == "__main__":
    main()
