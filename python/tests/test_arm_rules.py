"""The rules an arm is held to, the same as the tool's and the C functions':
finite values, no negative distance, no lower limit above its upper one."""

import pytest

import vantrel

LENGTHS = dict(shoulder_offset=150, upper_arm_length=600, forearm_offset=115, forearm_length=620,
               flange_distance=100, shoulder_height=450)
LIMITS = dict(upper_limits=(185, 35, 154, 350, 130, 350), lower_limits=(-185, -155, -130, -350, -130, -350))


def arm(**changes):
    return vantrel.Arm(**{**LENGTHS, **LIMITS, "tool": (0, 0, 150, 0, 0, 0), **changes})


REFUSED = [
    # name, changes, message
    ("negative upper arm", dict(upper_arm_length=-600), "Arm: the length upperArmLength is negative"),
    ("negative shoulder offset", dict(shoulder_offset=-1e-300), "Arm: the length shoulderOffset is negative"),
    ("negative forearm", dict(forearm_length=-620.0), "Arm: the length forearmLength is negative"),
    ("negative flange distance", dict(flange_distance=-1), "Arm: the length flangeDistance is negative"),
    ("the first of two named", dict(flange_distance=-1, upper_arm_length=-1),
     "Arm: the length upperArmLength is negative"),
]

ACCEPTED = [
    ("side offset and height below the root", dict(forearm_offset=-115, shoulder_height=-450)),
    ("zero lengths", dict(shoulder_offset=0, flange_distance=0, forearm_offset=0)),
    ("negative zero", dict(shoulder_offset=-0.0)),
    ("a fixed axis", dict(upper_limits=(185, 35, 154, 350, 130, 0), lower_limits=(-185, -155, -130, -350, -130, 0))),
]


@pytest.mark.parametrize("changes, message", [row[1:] for row in REFUSED], ids=[row[0] for row in REFUSED])
def test_an_arm_that_is_no_arm_is_refused(changes, message):
    with pytest.raises(ValueError) as caught:
        arm(**changes)
    assert str(caught.value) == message
    # The arm document says the same.
    document = arm().to_dict()
    for name, key in (("shoulder_offset", "shoulderOffset"), ("upper_arm_length", "upperArmLength"),
                      ("forearm_length", "forearmLength"), ("flange_distance", "flangeDistance")):
        if name in changes:
            document["geometry"][key] = changes[name]
    with pytest.raises(ValueError) as caught:
        vantrel.Arm.from_dict(document)
    assert str(caught.value) == message


@pytest.mark.parametrize("changes", [row[1] for row in ACCEPTED], ids=[row[0] for row in ACCEPTED])
def test_what_an_arm_may_be_is_accepted_and_computed(changes):
    accepted = arm(**changes)
    axes = (0, 10, -10, 0, 20, 0)
    pose = vantrel.forward(accepted, axes)
    back = vantrel.axis_angles(accepted, pose)
    assert back.reachable
    check = vantrel.check_move(accepted, pose, pose, start_axes=None, configuration=0)
    assert check.ok
