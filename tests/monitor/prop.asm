; prop.asm: PROP.COM, the monitor's property test. From a fixed seed it makes CALLS
; pseudo-random calls of every logged function: random handles, names with every byte
; value in the handle calls and in the FCB fields (00h inside an FCB field included),
; FCBs with junk in their other fields, record sizes of 0, and many calls that fail.
; For each call that succeeds it appends to EXPECT.DAT the record that the monitor's log
; must hold for it, made here by the log's rules, so that vek's listing of EXPECT.DAT
; must equal, line for line, the part of the log that PROP.COM made. Two reads or two
; writes in a row on one handle are never made, so that no record merges into the one
; before: the merging is shown by other sessions. At the end it closes every handle and
; writes EXPECT.DAT (create, one write, close: three more records in the log).
        cpu 8086
        org 100h

CALLS           equ 6000
SEED            equ 1989
HANDLES         equ 20
NAME_MAX        equ 127                 ; the monitor keeps names to this length
POOL_FILES      equ 8                   ; F0 to F7, with and without .DAT
FCB_SLOTS       equ 4
FCB_SLOT_SIZE   equ 44                  ; an extended FCB: 7 bytes and the FCB
FCB_HANDLE_BYTE equ 27                  ; where DOSBox keeps the FCB's file; FFh: none
EXPECT_LIMIT    equ 0F000h              ; room in the expected records' segment
SECTOR_SIZE     equ 512

        jmp main

seed            dw SEED
psp             dw 0
expect_segment  dw 0
data_segment    dw 0
expect_end      dw 0
last_code       db 0                    ; the last expected record, when a read or write
last_handle     db 0
name_buffer     times 32 db 0
temp_path       db "C:\", 0
                times 16 db 0
missing_program db "NOSUCH.COM", 0
expect_file     db "EXPECT.DAT", 0
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
tail            db 0, 0Dh
slot_open       times FCB_SLOTS db 0
fcb_slots       times FCB_SLOTS * FCB_SLOT_SIZE db 0

; The calls, by how often each is made: closes more often than the rest, so that the
; handle table does not stay full.
operations:
        dw fcb_open, fcb_close, fcb_transfer, fcb_transfer, fcb_transfer
        dw handle_create, handle_open, handle_close, handle_close, handle_close
        dw handle_transfer, handle_transfer, duplicate, force_duplicate
        dw create_temporary, create_new, extended_open, failed_exec
OPERATIONS      equ ($ - operations) / 2
fcb_functions   db 14h, 15h, 21h, 22h, 27h, 28h
extended_actions db 01h, 10h, 11h, 12h

main:
        mov ax, cs
        add ax, 1000h
        mov [expect_segment], ax
        add ax, 1000h
        mov [data_segment], ax
        push ds
        mov ds, ax
        xor dx, dx
        mov ah, 1Ah                     ; the DTA: FCB transfers of up to 8 x 600 bytes
        int 21h
        pop ds
        mov ah, 62h
        int 21h
        mov [psp], bx
        mov cx, FCB_SLOTS
        mov bx, fcb_slots
.slot:
        mov byte [bx + FCB_HANDLE_BYTE], 0FFh
        mov byte [bx + 7 + FCB_HANDLE_BYTE], 0FFh
        add bx, FCB_SLOT_SIZE
        loop .slot
        ; the inherited handles, so that none of the random ones is the console
        call close_all_handles
        mov cx, CALLS
.call:
        push cx
        mov ax, OPERATIONS
        call random_below
        mov bx, ax
        shl bx, 1
        call [operations + bx]
        pop cx
        cmp word [expect_end], EXPECT_LIMIT
        jae .done
        loop .call
.done:
        call close_all_handles
        mov ah, 3Ch
        xor cx, cx
        mov dx, expect_file
        int 21h
        jc .end
        mov bx, ax
        mov cx, [expect_end]
        push ds
        mov ds, [expect_segment]
        xor dx, dx
        mov ah, 40h
        int 21h
        pop ds
        mov ah, 3Eh
        int 21h
.end:
        mov ax, 4C00h
        int 21h

; close_all_handles: closes handles 0 to 19. Changes: AX, BX, DX.
close_all_handles:
        xor bx, bx
.close:
        push bx
        mov ah, 3Eh
        int 21h
        pop bx
        jc .next
        mov al, 3Eh
        xor dx, dx
        call expect_transfer
.next:
        inc bx
        cmp bx, HANDLES
        jb .close
        ret

; ---------------------------------------------------------------------------------------
; The handle calls. Each makes one call and, when it succeeds, expects its record.

handle_create:
        call make_name
        mov dx, name_buffer
        mov ah, 3Ch
        xor cx, cx
        int 21h
        jc .failed
        mov bl, al
        mov al, 3Ch
        call expect_open
.failed:
        ret

create_new:
        call make_name
        mov dx, name_buffer
        mov ah, 5Bh
        xor cx, cx
        int 21h
        jc .failed
        mov bl, al
        mov al, 5Bh
        call expect_open
.failed:
        ret

handle_open:
        call make_name
        mov ax, 3
        call random_below
        mov dx, name_buffer
        mov ah, 3Dh
        int 21h
        jc .failed
        mov bl, al
        mov al, 3Dh
        call expect_open
.failed:
        ret

create_temporary:
        mov di, temp_path + 3
        mov cx, 16
        xor al, al
        rep stosb
        mov dx, temp_path
        mov ah, 5Ah
        xor cx, cx
        int 21h
        jc .failed
        mov bl, al
        mov al, 5Ah
        mov dx, temp_path               ; the name DOS completed
        call expect_open
.failed:
        ret

; extended_open: 6Ch with a random action; expected as the open or create it was.
extended_open:
        call make_name
        mov ax, 3
        call random_below
        mov [extended_mode], ax
        mov ax, 4
        call random_below
        mov bx, ax
        mov dl, [extended_actions + bx]
        xor dh, dh
        mov bx, [extended_mode]
        mov si, name_buffer
        mov ax, 6C00h
        xor cx, cx
        int 21h
        jc .failed
        mov bl, al
        mov al, 3Dh
        cmp cx, 1
        je .opened
        mov al, 3Ch
.opened:
        mov dx, si
        call expect_open
.failed:
        ret

extended_mode   dw 0

handle_close:
        call random_handle
        mov ah, 3Eh
        int 21h
        jc .failed
        mov al, 3Eh
        xor dx, dx
        call expect_transfer
.failed:
        ret

; handle_transfer: a read or a write of 0 to 2047 bytes on a random handle.
handle_transfer:
        mov ax, 2
        call random_below
        add al, 3Fh
        mov [transfer_code], al
        call random_handle
        mov [transfer_handle], bl
        mov ax, 2048
        call random_below
        mov cx, ax
        mov al, [transfer_code]
        mov bl, [transfer_handle]
        cmp al, [last_code]
        jne .call
        cmp bl, [last_handle]
        jne .call
        xor al, 3Fh ^ 40h               ; the other one: no merge with the record before
.call:
        mov [transfer_code], al
        mov ah, al
        xor bh, bh
        push ds
        mov ds, [data_segment]
        xor dx, dx
        int 21h
        pop ds
        jc .failed
        mov ax, cx
        add ax, SECTOR_SIZE - 1
        rcr ax, 1                       ; the carry of the addition too
        mov cl, 8
        shr ax, cl
        mov dx, ax
        mov al, [transfer_code]
        mov bl, [transfer_handle]
        call expect_transfer
.failed:
        ret

transfer_code   db 0
transfer_handle db 0

duplicate:
        call random_handle
        mov ah, 45h
        int 21h
        jc .failed
        mov cx, ax
        mov al, 45h
        call expect_dup
.failed:
        ret

force_duplicate:
        call random_handle
        push bx
        call random_handle
        mov cx, bx
        pop bx
        mov ah, 46h
        int 21h
        jc .failed
        mov al, 46h
        call expect_dup
.failed:
        ret

failed_exec:
        mov ax, 4B00h
        mov dx, missing_program
        mov bx, exec_block
        int 21h
        ret

; random_handle: BX = 0 to 19. Changes: AX.
random_handle:
        mov ax, HANDLES
        call random_below
        mov bx, ax
        ret

; make_name: a name for a handle call at name_buffer: one of the pool's files (F0 to F7, with or
; without .DAT) three times in four, else 1 to 20 random bytes of 01h to FFh.
; Changes: AX, CX, DX, DI.
make_name:
        mov di, name_buffer
        mov ax, 4
        call random_below
        or ax, ax
        jz .junk
        call pool_name
        xor al, al
        stosb
        ret
.junk:
        mov ax, 20
        call random_below
        inc ax
        mov cx, ax
.byte:
        mov ax, 255
        call random_below
        inc al
        stosb
        loop .byte
        xor al, al
        stosb
        ret

; pool_name: "Fd" or "Fd.DAT" at DI, no zero. Changes: AX, DI.
pool_name:
        mov al, 'F'
        stosb
        mov ax, POOL_FILES
        call random_below
        add al, '0'
        stosb
        mov ax, 2
        call random_below
        or ax, ax
        jz .done
        mov al, '.'
        stosb
        mov ax, 'DA'
        stosw
        mov al, 'T'
        stosb
.done:
        ret

; ---------------------------------------------------------------------------------------
; The FCB calls, on four FCBs that are plain or extended as each open decides.

; fcb_open: on an FCB that is not open (an open one is closed instead), with a random
; drive byte, name and junk, and afterwards a random record size and position.
fcb_open:
        call random_slot
        cmp byte [slot_open + bx], 0
        je .closed
        jmp close_slot
.closed:
        push bx
        mov di, si
        mov ax, 2
        call random_below
        or ax, ax
        jz .plain
        mov al, 0FFh
        stosb
        mov cx, 6                       ; reserved bytes and attribute: junk
        call random_bytes
.plain:
        push di                         ; the FCB itself
        call random_drive
        stosb
        call random_fcb_name
        mov cx, 25                      ; the rest of the FCB: junk
        call random_bytes
        pop di
        mov byte [di + FCB_HANDLE_BYTE], 0FFh
        mov dx, si
        mov ah, 0Fh
        int 21h
        pop bx
        or al, al
        jnz .failed
        mov byte [slot_open + bx], 1
        call fcb_of_slot
        call random_record_size
        mov ax, 4
        call random_below
        mov [di + 0Ch], ax              ; current block
        mov ax, 128
        call random_below
        mov [di + 20h], al              ; current record
        mov cx, 4
        push di
        add di, 14h                     ; date and time: junk
        call random_bytes
        pop di
        call random_record_number
        mov al, 0Fh
        xor dx, dx
        call expect_fcb
.failed:
        ret

fcb_close:
        call random_slot
close_slot:
        mov dx, si
        push bx
        mov ah, 10h
        int 21h
        pop bx
        mov byte [slot_open + bx], 0
        or al, al
        jnz .failed
        call fcb_of_slot
        mov al, 10h
        xor dx, dx
        call expect_fcb
.failed:
        ret

; fcb_transfer: one of the six FCB reads and writes on a random FCB, open or not,
; sometimes with a new record size or record number first.
fcb_transfer:
        call random_slot
        call fcb_of_slot
        mov ax, 4
        call random_below
        or ax, ax
        jnz .size_kept
        call random_record_size
.size_kept:
        call random_record_number
        mov ax, 6
        call random_below
        mov bx, ax
        mov al, [fcb_functions + bx]
        mov [fcb_code], al
        mov ax, 9
        call random_below
        mov cx, ax                      ; records for a block transfer
        ; R-sec: the record size (0: 128 bytes) times the records asked, in sectors
        mov ax, [di + 0Eh]
        or ax, ax
        jnz .sized
        mov ax, 128
.sized:
        cmp byte [fcb_code], 27h
        jb .one
        mul cx
        jmp .bytes
.one:
        xor dx, dx
.bytes:
        add ax, SECTOR_SIZE - 1
        adc dx, 0
        mov bx, SECTOR_SIZE
        div bx
        mov [fcb_sectors], ax
        mov dx, si
        mov ah, [fcb_code]
        push ds
        push es
        int 21h
        pop es
        pop ds
        cmp al, 0
        je .done
        cmp al, 3
        jne .failed
.done:
        mov al, [fcb_code]
        mov dx, [fcb_sectors]
        call expect_fcb
.failed:
        ret

fcb_code        db 0
fcb_sectors     dw 0

; random_slot: BX = a slot, SI = its start (where DS:DX points for the call).
; Changes: AX.
random_slot:
        mov ax, FCB_SLOTS
        call random_below
        mov bx, ax
        push dx
        mov dx, FCB_SLOT_SIZE
        mul dx
        pop dx
        mov si, fcb_slots
        add si, ax
        ret

; fcb_of_slot: DI = the FCB at SI, past the extension of an extended one.
fcb_of_slot:
        mov di, si
        cmp byte [si], 0FFh
        jne .plain
        add di, 7
.plain:
        ret

; random_record_size: the FCB at DI gets 0 one time in eight, else 1 to 600.
random_record_size:
        mov ax, 8
        call random_below
        or ax, ax
        jz .store
        mov ax, 600
        call random_below
        inc ax
.store:
        mov [di + 0Eh], ax
        ret

; random_record_number: the random record field of the FCB at DI, 0 to 63.
random_record_number:
        mov ax, 64
        call random_below
        mov [di + 21h], ax
        mov word [di + 23h], 0
        ret

; random_drive: AL = 0 (the current drive) or 3 (C) mostly, sometimes any byte but FFh.
random_drive:
        mov ax, 8
        call random_below
        cmp al, 4
        jb .current
        cmp al, 6
        jb .c
        mov ax, 255
        jmp random_below
.current:
        xor al, al
        ret
.c:
        mov al, 3
        ret

; random_fcb_name: 11 bytes of name and extension at DI: a pool file padded with
; blanks, a pool file whose name part ends in 00h and junk, or 11 random bytes.
random_fcb_name:
        push di
        mov cx, 11
        mov al, ' '
        rep stosb
        pop di
        mov ax, 4
        call random_below
        cmp al, 3
        je .junk
        push di
        push ax
        mov al, 'F'
        stosb
        mov ax, POOL_FILES
        call random_below
        add al, '0'
        stosb
        pop ax
        cmp al, 2
        jne .padded
        xor al, al
        stosb
        mov cx, 5
        call random_bytes
.padded:
        pop di
        push ax
        mov ax, 2
        call random_below
        or ax, ax
        pop ax
        jz .no_extension
        mov word [di + 8], 'DA'
        mov byte [di + 10], 'T'
.no_extension:
        add di, 11
        ret
.junk:
        mov cx, 11
        jmp random_bytes

; random_bytes: CX random bytes of 00h to FFh at DI. Changes: AX, CX, DI.
random_bytes:
        mov ax, 256
        call random_below
        stosb
        loop random_bytes
        ret

; ---------------------------------------------------------------------------------------
; The expected records, in the log's format, appended in the expected records' segment.

; expect_transfer: AL = code, BL = handle, DX = R-sec; one call, no disk counters.
expect_transfer:
        mov [last_code], al
        mov [last_handle], bl
        call expect_start
        mov al, bl
        stosb
        call expect_counters
        jmp expect_finish

; expect_open: AL = code, BL = handle, DS:DX = the name.
expect_open:
        mov byte [last_code], 0
        call expect_start
        mov al, bl
        stosb
        mov si, dx
        call expect_name
        jmp expect_finish

; expect_dup: AL = code, BX = handle, CX = the second handle.
expect_dup:
        mov byte [last_code], 0
        call expect_start
        mov ax, bx
        stosw
        mov ax, cx
        stosw
        jmp expect_finish

; expect_fcb: AL = code, DI = the FCB, DX = R-sec. The name as the monitor makes it: the
; drive letter (1 to 26, 0 the current drive), the name part and the extension each up
; to its first 00h and without blanks, a dot only before an extension that is left.
expect_fcb:
        mov byte [last_code], 0
        mov si, di
        mov di, name_buffer
        push ax
        mov al, [si]
        or al, al
        jnz .drive
        mov ah, 19h
        int 21h
        inc al
.drive:
        cmp al, 26
        ja .name
        add al, 'A' - 1
        stosb
        mov al, ':'
        stosb
.name:
        push si
        inc si
        mov cx, 8
        call fcb_part
        pop si
        add si, 9
        mov al, '.'
        stosb
        mov bx, di
        mov cx, 3
        call fcb_part
        cmp di, bx
        jne .extension
        dec di
.extension:
        xor al, al
        stosb
        pop ax
        push es
        mov es, [expect_segment]
        mov di, [expect_end]
        stosb
        mov si, name_buffer
        call expect_name
        call expect_counters
        pop es
        mov [expect_end], di
        ret

; fcb_part: CX bytes at SI to DI, up to the first 00h, blanks left out.
fcb_part:
        lodsb
        or al, al
        jz .end
        cmp al, ' '
        je .next
        stosb
.next:
        loop fcb_part
.end:
        ret

; expect_start: AL = code; the record's code and this program's PSP, ES:DI after them.
expect_start:
        push es
        pop word [saved_es]
        mov es, [expect_segment]
        mov di, [expect_end]
        stosb
        mov ax, [psp]
        stosw
        ret

; expect_finish: ends the record at ES:DI.
expect_finish:
        mov [expect_end], di
        push word [saved_es]
        pop es
        ret

saved_es        dw 0

; expect_counters: I/O 0, R-sec DX, PIO 0, P-sec 0, Count 1 (DOSBox's folders move no
; BIOS sectors).
expect_counters:
        xor ax, ax
        stosw
        mov ax, dx
        stosw
        xor ax, ax
        stosw
        stosw
        inc ax
        stosw
        ret

; expect_name: the name at DS:SI, at most NAME_MAX bytes, and its zero, to ES:DI.
expect_name:
        mov cx, NAME_MAX
.byte:
        lodsb
        or al, al
        jz .end
        stosb
        loop .byte
.end:
        xor al, al
        stosb
        ret

; random_below: AX = a pseudo-random number below AX (at most 256 * 256), from a linear
; congruential generator whose high bits are used. Changes: DX, flags.
random_below:
        push ax
        mov ax, [seed]
        mov dx, 25173
        mul dx
        add ax, 13849
        mov [seed], ax
        pop dx
        mul dx                          ; DX = seed * n / 65536
        mov ax, dx
        ret
