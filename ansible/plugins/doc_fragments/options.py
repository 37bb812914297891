# -*- coding: utf-8 -*-
# The options of each module, shared by its Python form and the
# documentation of its Windows form.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    PROFILE = r'''
options:
  name:
    description:
      - The profile's name, at most 25 bytes.
    type: str
    required: true
  state:
    description:
      - C(present) stores the profile with the given values, C(absent)
        removes it.
    type: str
    choices: [present, absent]
    default: present
  connection:
    description:
      - The network connection the profile is for, as C(zandel-cli current)
        names it. Required with C(state=present).
    type: str
  address:
    description:
      - The static IPv4 address; empty for an automatic address.
    type: str
    default: ""
  mask:
    description:
      - The subnet mask; required with C(address), empty without it.
    type: str
    default: ""
  gateway:
    description:
      - The default gateway; empty for none. Only with C(address).
    type: str
    default: ""
  dns1:
    description:
      - The preferred DNS server; empty for automatic DNS servers.
    type: str
    default: ""
  dns2:
    description:
      - The alternate DNS server; empty for none. Only with C(dns1).
    type: str
    default: ""
'''

    APPLY = r'''
options:
  name:
    description:
      - The stored profile to apply (or, with C(confirm), the one the trial
        applied).
    type: str
    required: true
  connection:
    description:
      - Another connection than the one the profile names.
    type: str
  try_seconds:
    description:
      - Apply as a trial that is taken back after this many seconds (1 to
        86400) unless confirmed.
    type: int
  confirm:
    description:
      - Confirm the trial that a task with C(try_seconds) started, so that
        its settings stay.
      - When no trial is waiting and the connection holds what the profile
        asks, the task reports no change; when no trial is waiting and the
        connection does not (the host has put its settings back), it fails.
    type: bool
    default: false
'''
