#!/usr/bin/python3
"""Writes the small networks tst_salientnetwork reads in place of IS-Net.

Usage: salient-test-models.py DIR

All take IS-Net's input, 1 x 3 x 1024 x 1024, RGB scaled to 0..1 less 0.5,
and are written as IS-Net comes (DIR/NAME.float16.onnx): float16 weights, the
float32 input and outputs cast to and from float16. scripts/float32-model.py
makes them readable by OpenCV, as it does IS-Net, and scripts/any-shape-model.py
makes an upsampling one follow its input.

mask.onnx: its first output, "zmask", is one where red is above 0.7 of its
  range (the input's red above 0.2) and zero elsewhere, as a sigmoid steep
  enough to be a cut; its second, "amask", is the opposite mask. The names run
  against the model's order, so that only the order picks "zmask".
nomask.onnx: a mask at half the input's size only, 1 x 1 x 512 x 512.
upsampled.onnx: the red cut as IS-Net's decoder would make it. The red score
  is pooled to half size and upsampled back, as Resize nodes whose sizes are
  Concat(Shape(X)[0:2], constant) of the 1024 trace; its first output, "mask",
  is the sigmoid of the upsampled score and the score itself joined (Concat)
  and averaged (Conv), its second, "side", a side output of the pooled score
  upsampled on its own. At any other input the joined shapes differ until the
  Resize sizes follow the input.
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


def traced_resize(source, name):
    """source upsampled to the trace's full side, its sizes as the export writes them."""
    initializers = [numpy_helper.from_array(numpy.array(v, dtype=numpy.int64), f"{name}_{k}")
                    for k, v in (("start", [0]), ("end", [2]), ("side", [SIDE, SIDE]))]
    nodes = [helper.make_node("Shape", [source], [f"{name}_shape"]),
             helper.make_node("Slice", [f"{name}_shape", f"{name}_start", f"{name}_end"], [f"{name}_batch"]),
             helper.make_node("Concat", [f"{name}_batch", f"{name}_side"], [f"{name}_sizes"], axis=0),
             helper.make_node("Resize", [source, "", "", f"{name}_sizes"], [name], mode="linear",
                              coordinate_transformation_mode="half_pixel")]
    return nodes, initializers


def upsampled(path):
    score_weights = numpy.array([STEEPNESS, 0, 0], dtype=numpy.float16).reshape(1, 3, 1, 1)
    score_bias = numpy.array([-STEEPNESS * RED_CUT], dtype=numpy.float16)
    average = numpy.full((1, 2, 1, 1), 0.5, dtype=numpy.float16)
    weights = [numpy_helper.from_array(score_weights, "score_w"), numpy_helper.from_array(score_bias, "score_b"),
               numpy_helper.from_array(average, "average_w")]
    up_nodes, up_weights = traced_resize("pooled", "up")
    side_nodes, side_weights = traced_resize("pooled", "side_up")
    nodes = ([helper.make_node("Conv", ["input16", "score_w", "score_b"], ["score"], kernel_shape=[1, 1]),
              helper.make_node("MaxPool", ["score"], ["pooled"], kernel_shape=[2, 2], strides=[2, 2], ceil_mode=1)]
             + up_nodes
             + [helper.make_node("Concat", ["up", "score"], ["joined"], axis=1),
                helper.make_node("Conv", ["joined", "average_w"], ["averaged"], kernel_shape=[1, 1]),
                helper.make_node("Sigmoid", ["averaged"], ["mask16"]),
                helper.make_node("Cast", ["mask16"], ["mask"], to=TensorProto.FLOAT)]
             + side_nodes
             + [helper.make_node("Sigmoid", ["side_up"], ["side16"]),
                helper.make_node("Cast", ["side16"], ["side"], to=TensorProto.FLOAT)])
    image = helper.make_tensor_value_info("input", TensorProto.FLOAT, [1, 3, SIDE, SIDE])
    masks = [helper.make_tensor_value_info(name, TensorProto.FLOAT, [1, 1, SIDE, SIDE]) for name in ("mask", "side")]
    # Resize with its roi left out, as IS-Net's export (opset 15) writes it.
    save(helper.make_graph(nodes, "upsampled", [image], masks, weights + up_weights + side_weights), path, opset=15)


def save(graph, path, opset=11):
    graph.node.insert(0, helper.make_node("Cast", ["input"], ["input16"], to=TensorProto.FLOAT16))
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", opset)])
    model.ir_version = 6 if opset == 11 else 8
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

    upsampled(os.path.join(out, "upsampled.float16.onnx"))


if __name__ == "__main__":
    main()
